/*
 * Decides which manifest entries still need their zip fetched and how many bytes remain. It marks
 * each entry's selected flag and resume offset in place, and queues the selected entries.
 */
#include "updater/core/DownloadPlan.h"

#include "updater/core/FileDigest.h"
#include "updater/core/UpdateFolders.h"

#include <QFileInfo>

namespace veldar {

namespace {

bool installedCopyIsCurrent(const UpdateFileEntry& entry)
{
    if (!QFileInfo::exists(entry.installedPath)) return false;
    return FileDigest::ofFile(entry.installedPath).matches(entry.md5, entry.fileSize);
}

} // namespace

// Takes the part after the last backslash, otherwise after the last '/'. "a\b.dll" and "a/b.dll"
// both give "b.dll"; a bare name comes back whole.
QString DownloadPlan::fileNameOf(const QString& pathAsWritten)
{
    const int backslash = pathAsWritten.lastIndexOf(QLatin1Char('\\'));
    if (backslash >= 0) return pathAsWritten.mid(backslash + 1);
    return pathAsWritten.mid(pathAsWritten.lastIndexOf(QLatin1Char('/')) + 1);
}

DownloadPlan DownloadPlan::make(UpdateManifest& manifest, const UpdateFolders& folders,
                                const QStringList* requestedFiles)
{
    DownloadPlan plan;
    for (UpdateFileEntry& entry : manifest.files) {
        entry.selected = true;
        entry.resumeOffset = 0;
        if (requestedFiles && !requestedFiles->contains(fileNameOf(entry.installedPath)))
            entry.selected = false;
        if (entry.selected && installedCopyIsCurrent(entry)) entry.selected = false;
        // Ignored entries are skipped only outside download-specific mode; requested files are
        // fetched anyway.
        if (!requestedFiles && entry.ignore) entry.selected = false;
        if (!entry.selected) continue;

        const QFileInfo zip(folders.stagedZip(entry));
        if (zip.exists()) {
            // A complete, matching zip is not fetched again. A mismatching one is resumed from its
            // current size.
            if (FileDigest::ofFile(zip.filePath()).matches(entry.zipMd5, entry.zipSize)) {
                entry.selected = false;
                continue;
            }
            entry.resumeOffset = zip.size();
        }
        plan.queue.append(entry);
        if (entry.zipSize > entry.resumeOffset)
            plan.plannedBytes += entry.zipSize - entry.resumeOffset;
    }
    return plan;
}

} // namespace veldar
