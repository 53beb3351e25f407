#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>

namespace veldar {

class ManifestMacros;

/// One file of the new version (a fileinfo element).
struct UpdateFileEntry
{
    QString installedPath;          ///< LocalOriginalPath, macros expanded
    QString installedPathAsWritten; ///< names the file inside the staging and backup folders
    QString serverPath;             ///< URL of the file's zip
    QString md5;                    ///< of the unpacked file, lower-case hexadecimal
    int64_t fileSize = 0;           ///< of the unpacked file; 0 = unknown, checked by MD5 alone
    QString zipMd5;
    int64_t zipSize = 0; ///< 0 = unknown, checked by MD5 alone
    QString operation;
    QString preCommand;
    QString postCommand;
    QString newPath;          ///< LocalNewPath, macros expanded: where the new file goes
    QString newPathAsWritten; ///< names the zip inside the staging folder
    bool ignore = false;
    bool selected = true;     ///< cleared by the download plan for files it will not fetch
    int64_t resumeOffset = 0; ///< set by the download plan
};

/// A program to run before or after the installation (an app element).
struct UpdateProgramEntry
{
    QString path; ///< macros expanded
    QString parameters;
    QString platform; ///< "x86", "x64" or "mix"
};

/// A registry change (a regkey element).
struct UpdateRegistryEntry
{
    uint32_t root = 0; ///< the registry's handle value of the root key
    QString keyPath;
    uint32_t access = 0;
    QString operation; ///< "create", "alter" or "delete"
    QString valueType; ///< "REG_DWORD" or "REG_SZ"
    QString valueName; ///< macros expanded; for "delete" the subkey to delete
    QString newValue;
};

/// The update manifest ("updateInfo.xml") as one record. Read only; the updater never writes
/// a manifest.
struct UpdateManifest
{
    /// The largest manifest read (1 MiB): thousands of files fit, while a server cannot make
    /// the updater take memory without end.
    static constexpr int64_t kMaxBytes = 1024 * 1024;

    QString productName;
    QString productVersion;
    bool canIgnore = false;
    QString platform;
    bool isRelease = false;
    QString minUpdaterVersion;
    uint64_t totalZipSize = 0;
    uint64_t totalFileSize = 0;
    QMap<QString, QString> releaseNotes; ///< language code → text
    QList<UpdateFileEntry> files;
    QList<UpdateProgramEntry> beforeInstall;
    QList<UpdateProgramEntry> afterInstall;
    QList<UpdateRegistryEntry> registryOperations;
    uint64_t ignoredSize = 0; ///< file sizes of the entries marked ignoreUpdate

    /// Reads `path` (UTF-8 XML) with `macros` applied to the path fields. False when the file
    /// is missing, unreadable, larger than kMaxBytes or not well-formed; the record is then
    /// left empty.
    bool load(const QString& path, const ManifestMacros& macros);
    /// The same from bytes already in memory (refused above kMaxBytes as well).
    bool parse(const QByteArray& xml, const ManifestMacros& macros);

    /// The size announced to the user, in whole MB.
    uint64_t downloadSizeMB() const;
    /// The release notes for `language`; empty when there are none.
    QString releaseNotesFor(const QString& language) const;
};

} // namespace veldar
