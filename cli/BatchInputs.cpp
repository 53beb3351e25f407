/*
 * Turns the command line's inputs into one list of batch files. Anything that is not a folder
 * passes through as given. With `recursive`, a folder is walked through QDirIterator using the
 * name filters from patternsFor, and its files are sorted by path before being appended. The
 * inputs keep their given order, and each folder's files follow in a stable order.
 */
#include "cli/BatchInputs.h"

#include "targets/ImageOcrOutput.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace veldar::cli {

namespace {

// Non-image mode looks only for "*.pdf"; image mode builds one "*.<suffix>" filter for each suffix
// that ImageOcrOutput reports as readable.
QStringList patternsFor(bool images)
{
    if (!images) return {QStringLiteral("*.pdf")};
    QStringList patterns;
    for (const QString& suffix : ImageOcrOutput::readableSuffixes())
        patterns << QStringLiteral("*.") + suffix;
    return patterns;
}

} // namespace

std::vector<BatchInput> collectBatchInputs(const QStringList& inputs, bool recursive, bool images,
                                           QStringList& errors)
{
    std::vector<BatchInput> files;
    for (const QString& input : inputs) {
        const QFileInfo info(input);
        if (!info.isDir()) {
            files.push_back({input, {}});
            continue;
        }
        if (!recursive) {
            errors << QStringLiteral("%1: is a folder (give -r to convert the files in it)")
                          .arg(input);
            continue;
        }
        const QDir root(info.absoluteFilePath());
        std::vector<BatchInput> found;
        // Name filters match case-insensitively, so "REPORT.PDF" is found too.
        QDirIterator it(root.path(), patternsFor(images), QDir::Files | QDir::Readable,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // A file directly in the root folder gives "." here, which is cleared so that it
            // matches the "" of files named themselves.
            QString sub = root.relativeFilePath(QFileInfo(path).absolutePath());
            if (sub == QLatin1String(".")) sub.clear();
            found.push_back({path, sub});
        }
        // Plain QString comparison of the full paths, because QDirIterator's order is unspecified.
        std::sort(found.begin(), found.end(),
                  [](const BatchInput& a, const BatchInput& b) { return a.path < b.path; });
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

} // namespace veldar::cli
