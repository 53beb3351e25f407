#pragma once

#include <QString>

#include <functional>

namespace veldar {

class COOXPackage;
class MediaStore;

/// Results of saving an Office document.
enum OfficeSaveResult : int
{
    SaveOk = 1,
    SaveNoPackage = 238,   ///< nothing was produced
    SaveNotReplaced = 239, ///< the package was too small, or the output could not be replaced
};

/// A package this small cannot hold a complete document: something went wrong while writing.
inline constexpr qint64 kMinPackageBytes = 3072;

/// Packs `package` into a new file of a random name beside `outputPath` (see StagedOutput:
/// nothing planted in the folder is written through) and, when the result is a plausible
/// package (at least `minBytes`), moves it over the output file. The output file is touched
/// only on success; no temporary file remains.
int SaveOfficePackage(COOXPackage& package, const QString& outputPath,
                      qint64 minBytes = kMinPackageBytes);

/// Saves a package staged in the scratch folder: `writeParts` adds the parts (false when one
/// failed) while `media` points at the store of the save's pictures; then the package replaces
/// `outputPath` as SaveOfficePackage does. `media` is null again on return.
int SaveStagedPackage(const QString& outputPath, MediaStore*& media,
                      const std::function<bool(COOXPackage& package)>& writeParts);

} // namespace veldar
