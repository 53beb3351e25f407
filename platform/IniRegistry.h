#pragma once

#include "platform/Registry.h"

#include <QList>

namespace veldar {

/// The registry kept in INI files: one file per root in a folder, plus mounted keys that live
/// in a file of their own. The program's key HKCU\Software\Ostra Laboratory\Veldar is mounted
/// on the settings store's file, so the run counter sits beside the settings, as it does on
/// Windows.
///
/// A DWORD is stored as the text "dword:" followed by eight hexadecimal digits (the notation
/// of registry export files); a string that could be mistaken for a DWORD is stored behind
/// "sz:". Values written by other means (the settings library's own) read as strings.
/// A key that holds neither values nor subkeys is not kept: createKey() on its own leaves
/// nothing behind until a value is written.
///
/// Files are opened per operation through QSettings, which shares them within the process
/// and locks them against other processes.
class IniRegistry final : public Registry
{
public:
    struct Mount
    {
        RegistryRoot root;
        QString keyPath; ///< e.g. "Software\Ostra Laboratory\Veldar"
        QString file;    ///< the INI file that holds this key and everything below it
    };

    /// Root files go into `folder` as "HKEY_CURRENT_USER.ini" and so on.
    IniRegistry(QString folder, QList<Mount> mounts);

    /// "<user configuration folder>/Ostra Laboratory/Registry".
    static QString defaultFolder();
    /// The program's key mounted on the settings store's file.
    static Mount settingsStoreMount();

    std::unique_ptr<RegistryKey> openKey(RegistryRoot root, const QString& path) const override;
    std::unique_ptr<RegistryKey> createKey(RegistryRoot root, const QString& path) override;
    bool deleteKey(RegistryRoot root, const QString& path, const QString& subkey) override;

private:
    struct Location
    {
        QString file;
        QStringList parts; ///< the key's path inside that file
    };
    std::optional<Location> locate(RegistryRoot root, const QString& path) const;
    std::unique_ptr<RegistryKey> open(RegistryRoot root, const QString& path, bool create) const;

    QString folder_;
    QList<Mount> mounts_;
};

} // namespace veldar
