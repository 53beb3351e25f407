#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace veldar {

/// The predefined keys a path starts under. The values are the registry's own handle values,
/// which the update manifest uses to name a root.
enum class RegistryRoot : uint32_t
{
    ClassesRoot = 0x80000000u,
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
    Users = 0x80000003u,
};

/// The root named by a handle value; any value that names no root means the current user.
RegistryRoot registryRootFromHandle(uint32_t handle);
/// "HKEY_CURRENT_USER" and so on.
QString registryRootName(RegistryRoot root);

enum class RegistryValueType
{
    None,
    Dword,
    String
};

/// An open registry key. Value names compare case-insensitively, as in the registry.
///
/// Every operation goes to the store at once; a key object holds no cached values, so two
/// objects for the same key always agree. Not thread-safe: use one object per thread.
class RegistryKey
{
public:
    virtual ~RegistryKey() = default;

    virtual QStringList valueNames() const = 0;
    virtual QStringList subkeyNames() const = 0;
    /// None when the value does not exist.
    virtual RegistryValueType valueType(const QString& name) const = 0;
    bool hasValue(const QString& name) const { return valueType(name) != RegistryValueType::None; }

    /// Empty when the value is missing or not a DWORD.
    virtual std::optional<uint32_t> readDword(const QString& name) const = 0;
    /// Empty when the value is missing or not a string.
    virtual std::optional<QString> readString(const QString& name) const = 0;

    /// Creates or replaces the value (changing its type when needed). False when the store
    /// cannot be written or the name is empty or holds "/" or "\".
    virtual bool writeDword(const QString& name, uint32_t value) = 0;
    virtual bool writeString(const QString& name, const QString& value) = 0;
    /// False when the value did not exist or the store cannot be written.
    virtual bool deleteValue(const QString& name) = 0;
};

/// The registry: keys under predefined roots, each holding named DWORD and string values.
/// Key paths are separated by "\" and compare case-insensitively; a key keeps the spelling
/// it was created with.
///
/// Serves the settings back end, the run counter, the Office test and the updater's registry
/// operations. Failures are reported by return values, never by exceptions.
class Registry
{
public:
    virtual ~Registry() = default;

    /// Opens an existing key; null when it does not exist.
    virtual std::unique_ptr<RegistryKey> openKey(RegistryRoot root, const QString& path) const = 0;
    /// Opens the key, creating it and its missing parents; null when the path is unusable
    /// (an empty part, or a part holding "/").
    virtual std::unique_ptr<RegistryKey> createKey(RegistryRoot root, const QString& path) = 0;
    /// Deletes the subkey `subkey` of the key `path` with its values. Like the registry,
    /// refuses a subkey that has subkeys of its own. False when nothing was deleted.
    virtual bool deleteKey(RegistryRoot root, const QString& path, const QString& subkey) = 0;

    /// The registry of this platform for the current user. The caller owns it.
    static std::unique_ptr<Registry> createForPlatform();
};

} // namespace veldar
