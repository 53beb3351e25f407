/*
 * Sorts dropped or opened paths into files the job list takes and reasons for the rest.
 * acceptedFiles picks the suffix list for the mode family, expands each folder through filesBelow,
 * keeps single files whose lower-cased suffix is in that list, and reports every other named path
 * as missing or of the wrong kind.
 */
#include "app/joblist/DroppedFiles.h"

#include "app/joblist/JobListText.h"
#include "targets/ImageOcrOutput.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace veldar {

namespace {

// The image family takes whatever the OCR output reads; the PDF family takes only "pdf".
QStringList suffixes(bool imageFamily)
{
    if (imageFamily) return ImageOcrOutput::readableSuffixes();
    return {QStringLiteral("pdf")};
}

QStringList filesBelow(const QString& folder, const QStringList& suffixes)
{
    QStringList patterns;
    for (const QString& s : suffixes)
        patterns << QStringLiteral("*.") + s;
    QStringList found;
    // Without QDir::CaseSensitive the patterns match any case, like the single files below.
    QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    // Sorted as whole paths, so the files of one folder come out together, in string order.
    found.sort();
    return found;
}

} // namespace

QStringList acceptedFiles(const QStringList& paths, bool imageFamily, QStringList* refused)
{
    const QStringList wanted = suffixes(imageFamily);
    QStringList files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            files += filesBelow(path, wanted);
        } else if (info.isFile() && wanted.contains(info.suffix().toLower())) {
            files << path;
        } else if (refused) {
            const QString shown = QDir::toNativeSeparators(path);
            if (!info.exists())
                *refused << JobListText::notFound(shown);
            else
                *refused << (imageFamily ? JobListText::notOcrImage(shown)
                                         : JobListText::notPdf(shown));
        }
    }
    return files;
}

} // namespace veldar
