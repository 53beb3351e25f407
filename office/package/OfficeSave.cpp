#include "office/package/OfficeSave.h"

#include "common/ScratchFolder.h"
#include "office/package/COOXPackage.h"
#include "office/package/FileReplace.h"
#include "office/package/MediaStore.h"

#include <QDir>

#include <QFile>
#include <QFileInfo>

namespace veldar {

namespace {

const QString kTempSuffix = QStringLiteral(".qbk");

} // namespace

int ReplaceWithPackage(const QString& packedPath, const QString& outputPath, qint64 minBytes)
{
    const QFileInfo packed(packedPath);
    const qint64 size = packed.exists() ? packed.size() : 0;
    if (size >= minBytes) {
        if (replaceFile(packedPath, outputPath)) return SaveOk;
        QFile::remove(packedPath);
        return SaveNotReplaced;
    }
    QFile::remove(packedPath);
    return size == 0 ? SaveNoPackage : SaveNotReplaced;
}

int SaveOfficePackage(COOXPackage& package, const QString& outputPath, qint64 minBytes)
{
    const QString packed = outputPath + kTempSuffix;
    package.Commit(packed + kTempSuffix, packed);
    return ReplaceWithPackage(packed, outputPath, minBytes);
}

int SaveStagedPackage(const QString& outputPath, MediaStore*& media,
                      const std::function<bool(COOXPackage& package)>& writeParts)
{
    const QString folder = ScratchFolder::path();
    // The staging folder is shared scratch space that another owner may have cleared.
    QDir().mkpath(folder);
    // The store outlives the package: its files must stay until the package is packed.
    MediaStore store(folder);
    COOXPackage package(folder);
    media = &store;
    const bool written = writeParts(package);
    media = nullptr;
    return written ? SaveOfficePackage(package, outputPath) : SaveNoPackage;
}

} // namespace veldar
