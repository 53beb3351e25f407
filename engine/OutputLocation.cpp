#include "engine/OutputLocation.h"

#include "common/OutputFolder.h"

#include <QDir>
#include <QFileInfo>

namespace veldar {

namespace {

constexpr int kFolderTries = 4;

} // namespace

QString OutputLocation::freeName(const QString& folder, const QString& sourcePath,
                                 const OutputNaming& naming)
{
    const QString base = QFileInfo(sourcePath).completeBaseName();
    const QString& suffix = naming.suffix;
    const QDir dir(folder);
    QString name = base + suffix;
    for (int n = 1; OutputFolder::isTaken(dir.filePath(name)); ++n) {
        const QString counter = QStringLiteral(" (%1)").arg(n);
        name = naming.folder ? base + suffix + counter : base + counter + suffix;
    }
    return name;
}

std::optional<OutputLocation> OutputLocation::prepare(const QString& folder,
                                                      const QString& sourcePath,
                                                      const OutputNaming& naming)
{
    // Another process may take the free name before the folder is made: then the next one.
    for (int attempt = 0; attempt < kFolderTries; ++attempt) {
        OutputLocation location;
        location.name = freeName(folder, sourcePath, naming);
        location.path =
            QDir::toNativeSeparators(QDir::cleanPath(folder)) + QDir::separator() + location.name;
        if (!naming.folder) return location;
        // Made new, never an existing folder or whatever a link of that name leads to.
        if (OutputFolder::make(OutputPath(folder, location.name), true).isOpen()) return location;
        if (!OutputFolder::isTaken(location.path)) break;
    }
    return std::nullopt;
}

} // namespace veldar
