#include "office/package/OfficeSave.h"

#include "common/ScratchFolder.h"
#include "common/StagedOutput.h"
#include "office/package/COOXPackage.h"
#include "office/package/MediaStore.h"

#include <QDir>

namespace veldar {

int SaveOfficePackage(COOXPackage& package, const QString& outputPath, qint64 minBytes)
{
    StagedOutput packed{OutputPath(outputPath)};
    QIODevice* device = packed.device();
    if (!device || !package.BuildZip(*device)) {
        if (!packed.errorString().isEmpty()) qWarning("%s", qUtf8Printable(packed.errorString()));
        return SaveNoPackage;
    }
    device->close(); // flushes the archive, so that its size is known
    if (packed.size() < minBytes) return SaveNotReplaced;
    if (packed.commit()) return SaveOk;
    qWarning("%s", qUtf8Printable(packed.errorString()));
    return SaveNotReplaced;
}

int SaveStagedPackage(const QString& outputPath, MediaStore*& media,
                      const std::function<bool(COOXPackage& package)>& writeParts)
{
    const QString folder = ScratchFolder::path();
    // The staging folder is shared scratch space that another owner may have cleared.
    QDir().mkpath(folder);
    // The store outlives the package: its pictures must stay until the package is packed.
    MediaStore store;
    COOXPackage package(folder);
    media = &store;
    const bool written = writeParts(package);
    media = nullptr;
    return written ? SaveOfficePackage(package, outputPath) : SaveNoPackage;
}

} // namespace veldar
