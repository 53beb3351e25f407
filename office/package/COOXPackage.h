#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace veldar {

/// One part of a package: where its bytes are staged until the ZIP step.
struct CBrXmlPartName
{
    bool inMemory = false;
    std::string name;                  ///< as stored in the ZIP, without a leading "/"
    QString tempPath;                  ///< staged file (parts on disk and media)
    std::unique_ptr<QIODevice> stream; ///< writes the part; null for existing files
    bool stored = false;               ///< written without compression
};

/// The parts of one Office (or EPUB) package, staged in memory or as files in a temporary
/// folder, then packed into a ZIP file in the order they were added.
///
/// Every staged file is gone when the package is destroyed, whether it was committed or not.
/// One package is written at a time, on the conversion thread.
class COOXPackage
{
public:
    /// `tempFolder` holds the staged part files; it must exist and end with a separator.
    explicit COOXPackage(QString tempFolder);
    ~COOXPackage();
    COOXPackage(const COOXPackage&) = delete;
    COOXPackage& operator=(const COOXPackage&) = delete;

    /// Adds a part and returns the stream that writes it (owned by the package), or null when
    /// its staging file cannot be created. A part on disk is staged as the temporary folder
    /// followed by the last path component of `name`. `stored` keeps it uncompressed.
    QIODevice* AddPart(const std::string& name, bool inMemory, bool stored = false);
    /// Adds a part whose content is the existing file `path`; the package deletes the file
    /// once it is packed, or when the package is dropped.
    void AddFilePart(const std::string& name, const QString& path);
    /// Adds a part whose content is `bytes` (media), shared rather than copied.
    void AddDataPart(const std::string& name, const QByteArray& bytes);

    /// Writes every part as a ZIP archive into `device` (open for writing, at its start), in
    /// order; staged files are deleted once packed, a missing one is skipped. False on the
    /// first failure, with every staged file removed.
    bool BuildZip(QIODevice& device);

    const QString& tempFolder() const { return tempFolder_; }
    const std::vector<std::unique_ptr<CBrXmlPartName>>& parts() const { return parts_; }

private:
    void removeStagedFiles();

    QString tempFolder_;
    std::vector<std::unique_ptr<CBrXmlPartName>> parts_;
};

/// Whether an entry of this name is stored rather than deflated (already compressed archives).
bool storedByName(const std::string& name);

} // namespace veldar
