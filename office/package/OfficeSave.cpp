#include "office/package/OfficeSave.h"

#include "office/package/COOXPackage.h"
#include "office/package/FileReplace.h"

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

} // namespace veldar
