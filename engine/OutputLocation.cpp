#include "engine/OutputLocation.h"

#include "common/OutputFolder.h"
#include "engine/ConvTypes.h"

#include <QDir>
#include <QFileInfo>

namespace veldar {

namespace {

constexpr int kFolderTries = 4;

} // namespace

QString OutputLocation::suffixForMode(uint8_t mode)
{
    switch (mode) {
    case ModeWord:
        return QStringLiteral(".docx");
    case ModeExcel:
        return QStringLiteral(".xlsx");
    case ModeImage:
        return QStringLiteral("_imgs");
    case ModePowerPoint:
        return QStringLiteral(".pptx");
    case ModeHtml:
        return QString();
    case ModeEpub:
        return QStringLiteral(".epub");
    default:
        return QStringLiteral(".txt");
    }
}

bool OutputLocation::producesFolder(uint8_t mode)
{
    return mode == ModeImage || mode == ModeHtml;
}

QString OutputLocation::freeName(const QString& folder, const QString& sourcePath, uint8_t mode)
{
    const QString base = QFileInfo(sourcePath).completeBaseName();
    const QString suffix = suffixForMode(mode);
    const QDir dir(folder);
    QString name = base + suffix;
    for (int n = 1; OutputFolder::isTaken(dir.filePath(name)); ++n) {
        const QString counter = QStringLiteral(" (%1)").arg(n);
        name = producesFolder(mode) ? base + suffix + counter : base + counter + suffix;
    }
    return name;
}

std::optional<OutputLocation> OutputLocation::prepare(const QString& folder,
                                                      const QString& sourcePath, uint8_t mode)
{
    // Another process may take the free name before the folder is made: then the next one.
    for (int attempt = 0; attempt < kFolderTries; ++attempt) {
        OutputLocation location;
        location.name = freeName(folder, sourcePath, mode);
        location.path =
            QDir::toNativeSeparators(QDir::cleanPath(folder)) + QDir::separator() + location.name;
        if (!producesFolder(mode)) return location;
        // Made new, never an existing folder or whatever a link of that name leads to.
        if (OutputFolder::make(OutputPath(folder, location.name), true).isOpen()) return location;
        if (!OutputFolder::isTaken(location.path)) break;
    }
    return std::nullopt;
}

} // namespace veldar
