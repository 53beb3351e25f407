/*
 * Emulates registry keys and typed values on top of INI files read through QSettings. A path is
 * split on backslashes and matched against the mounts, which chooses a file and a path inside it;
 * that path is then resolved group by group without regard to case. A key object keeps only the
 * file and the resolved group, and it opens a fresh QSettings for every read and write. Values are
 * tagged text: a DWORD is "dword:" plus eight hex digits, and a string is stored bare, or behind
 * "sz:" when it would otherwise look tagged. Every write and delete syncs at once and returns the
 * QSettings status.
 */
#include "platform/IniRegistry.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace veldar {

namespace {

const QString kDwordPrefix = QStringLiteral("dword:");
const QString kStringPrefix = QStringLiteral("sz:");

// Refuses empty names and names with a slash or backslash, since QSettings would read those
// characters as group separators.
bool usableName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// Registry paths use "\"; QSettings would read "/" inside a part as another level.
std::optional<QStringList> splitPath(const QString& path)
{
    // Empty parts are skipped, so leading, doubled and trailing backslashes are ignored:
    // "\Software\\X\" resolves like "Software\X".
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        if (part.contains(QLatin1Char('/'))) return std::nullopt;
    return parts;
}

// Returns the stored spelling of the first case-insensitive match, or a null QString, which
// callers test with isNull(). This keeps an existing name from being written again under a second
// spelling.
QString findNoCase(const QStringList& names, const QString& name)
{
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
    return {};
}

// An empty prefix matches every path.
bool startsWithNoCase(const QStringList& parts, const QStringList& prefix)
{
    if (parts.size() < prefix.size()) return false;
    for (int i = 0; i < prefix.size(); ++i)
        if (parts[i].compare(prefix[i], Qt::CaseInsensitive) != 0) return false;
    return true;
}

// The group path with the spelling found in the file ("" for the file's top). With `create`,
// missing parts keep the caller's spelling.
std::optional<QString> resolveGroup(QSettings& settings, const QStringList& parts, bool create)
{
    // Each part is entered once it is found, so that the next childGroups() lists that group's
    // children. Without create, the loop stops at the first missing part.
    QStringList actual;
    for (const QString& part : parts) {
        const QString found = findNoCase(settings.childGroups(), part);
        if (found.isNull() && !create) break;
        actual << (found.isNull() ? part : found);
        settings.beginGroup(actual.last());
    }
    // Returns the QSettings to the top level by ending exactly the groups that were begun;
    // deleteKey goes on to begin the resolved group from the top.
    for (int i = 0; i < actual.size(); ++i)
        settings.endGroup();
    // A shorter result means a part was missing and was not created. Creating writes nothing here;
    // the group appears in the file only once a value is set in it.
    if (actual.size() != parts.size()) return std::nullopt;
    // QSettings nests groups with "/", so the parts Software and X give "Software/X", and no parts
    // give "", the file's top.
    return actual.join(QLatin1Char('/'));
}

struct Decoded
{
    RegistryValueType type = RegistryValueType::None;
    uint32_t dword = 0;
    QString text;
};

// An invalid variant means there is no such value. A value that QSettings read as a list, which an
// unquoted comma in the file produces, is joined back with ", ".
Decoded decode(const QVariant& value)
{
    if (!value.isValid()) return {};
    const QString text = value.type() == QVariant::StringList
                             ? value.toStringList().join(QStringLiteral(", "))
                             : value.toString();
    // Exactly eight hex digits are required: "dword:1A" and "dword:0000001A9" both read as
    // strings.
    static const QRegularExpression dword(QStringLiteral("^dword:([0-9a-fA-F]{8})$"));
    const QRegularExpressionMatch m = dword.match(text);
    // Example: "dword:0000001a" gives a Dword of 26.
    if (m.hasMatch()) return {RegistryValueType::Dword, m.captured(1).toUInt(nullptr, 16), {}};
    if (text.startsWith(kStringPrefix))
        return {RegistryValueType::String, 0, text.mid(kStringPrefix.size())};
    return {RegistryValueType::String, 0, text};
}

// Example: "sz:x" is stored as "sz:sz:x", and the string "dword:00000001" as "sz:dword:00000001",
// so decode() returns both unchanged.
QString encodeString(const QString& value)
{
    if (value.startsWith(kDwordPrefix) || value.startsWith(kStringPrefix))
        return kStringPrefix + value;
    return value;
}

/// A key: a group in one INI file.
class IniRegistryKey final : public RegistryKey
{
public:
    IniRegistryKey(QString file, QString group) : file_(std::move(file)), group_(std::move(group))
    {
    }

    // Names listed here keep the file's spelling; reads and writes match them without regard to
    // case.
    QStringList valueNames() const override { return Group(*this).settings.childKeys(); }
    QStringList subkeyNames() const override { return Group(*this).settings.childGroups(); }

    RegistryValueType valueType(const QString& name) const override { return read(name).type; }

    std::optional<uint32_t> readDword(const QString& name) const override
    {
        const Decoded d = read(name);
        if (d.type != RegistryValueType::Dword) return std::nullopt;
        return d.dword;
    }

    std::optional<QString> readString(const QString& name) const override
    {
        const Decoded d = read(name);
        if (d.type != RegistryValueType::String) return std::nullopt;
        return d.text;
    }

    bool writeDword(const QString& name, uint32_t value) override
    {
        // Example: 26 becomes "dword:0000001a", lowercase hex padded with zeros to eight digits.
        return write(name, kDwordPrefix + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')));
    }

    bool writeString(const QString& name, const QString& value) override
    {
        return write(name, encodeString(value));
    }

    bool deleteValue(const QString& name) override
    {
        Group g(*this);
        const QString actual = findNoCase(g.settings.childKeys(), name);
        // Deleting a value that does not exist returns false and does not sync.
        if (actual.isNull()) return false;
        g.settings.remove(actual);
        g.settings.sync();
        return g.settings.status() == QSettings::NoError;
    }

private:
    // Opens the key's file and enters its group. It lives only for one call, so no QSettings is
    // kept between operations.
    struct Group
    {
        explicit Group(const IniRegistryKey& key) : settings(key.file_, QSettings::IniFormat)
        {
            if (!key.group_.isEmpty()) settings.beginGroup(key.group_);
        }
        QSettings settings;
    };

    Decoded read(const QString& name) const
    {
        Group g(*this);
        const QString actual = findNoCase(g.settings.childKeys(), name);
        return actual.isNull() ? Decoded{} : decode(g.settings.value(actual));
    }

    bool write(const QString& name, const QString& stored)
    {
        if (!usableName(name)) return false;
        Group g(*this);
        const QString actual = findNoCase(g.settings.childKeys(), name);
        // An existing value keeps its stored spelling, so writing "Count" after "count" overwrites
        // it rather than adding a second entry.
        g.settings.setValue(actual.isNull() ? name : actual, stored);
        g.settings.sync();
        return g.settings.status() == QSettings::NoError;
    }

    QString file_;
    QString group_;
};

} // namespace

RegistryRoot registryRootFromHandle(uint32_t handle)
{
    // A handle outside the four listed roots falls back to CurrentUser.
    switch (static_cast<RegistryRoot>(handle)) {
    case RegistryRoot::ClassesRoot:
    case RegistryRoot::CurrentUser:
    case RegistryRoot::LocalMachine:
    case RegistryRoot::Users:
        return static_cast<RegistryRoot>(handle);
    }
    return RegistryRoot::CurrentUser;
}

QString registryRootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegistryRoot::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case RegistryRoot::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case RegistryRoot::Users:
        return QStringLiteral("HKEY_USERS");
    }
    // Reached only for a value outside the enumerators, which takes the CurrentUser name, as
    // registryRootFromHandle does.
    return QStringLiteral("HKEY_CURRENT_USER");
}

IniRegistry::IniRegistry(QString folder, QList<Mount> mounts)
    : folder_(std::move(folder)), mounts_(std::move(mounts))
{
}

QString IniRegistry::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Ostra Laboratory/Registry");
}

// Only the file name of the native user-scope store is taken; the store's contents are not read
// here.
IniRegistry::Mount IniRegistry::settingsStoreMount()
{
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                          QStringLiteral("Ostra Laboratory"), QStringLiteral("Veldar"));
    return {RegistryRoot::CurrentUser, QStringLiteral("Software\\Ostra Laboratory\\Veldar"),
            store.fileName()};
}

std::optional<IniRegistry::Location> IniRegistry::locate(RegistryRoot root,
                                                         const QString& path) const
{
    const std::optional<QStringList> parts = splitPath(path);
    if (!parts) return std::nullopt;
    // Mounts are tried in list order; the first whose root matches and whose key path begins the
    // requested path wins. The rest of the path is then relative to the top of the mount's file.
    // Example: with a mount on Software\A\B, the path Software\A\B\C gives the parts [C] in the
    // mount's file.
    for (const Mount& mount : mounts_) {
        const QStringList mountParts = splitPath(mount.keyPath).value_or(QStringList());
        if (mount.root == root && startsWithNoCase(*parts, mountParts))
            return Location{mount.file, parts->mid(mountParts.size())};
    }
    // A path that no mount covers goes to its root's own file, such as
    // "<folder>/HKEY_CURRENT_USER.ini", with the whole path as its parts.
    return Location{folder_ + QLatin1Char('/') + registryRootName(root) + QStringLiteral(".ini"),
                    *parts};
}

std::unique_ptr<RegistryKey> IniRegistry::open(RegistryRoot root, const QString& path,
                                               bool create) const
{
    const std::optional<Location> location = locate(root, path);
    if (!location) return nullptr;
    // This QSettings is used only to resolve spelling; the key opens the file again for each
    // operation.
    QSettings settings(location->file, QSettings::IniFormat);
    const std::optional<QString> group = resolveGroup(settings, location->parts, create);
    if (!group) return nullptr;
    return std::make_unique<IniRegistryKey>(location->file, *group);
}

std::unique_ptr<RegistryKey> IniRegistry::openKey(RegistryRoot root, const QString& path) const
{
    return open(root, path, false);
}

std::unique_ptr<RegistryKey> IniRegistry::createKey(RegistryRoot root, const QString& path)
{
    return open(root, path, true);
}

bool IniRegistry::deleteKey(RegistryRoot root, const QString& path, const QString& subkey)
{
    // An empty subkey would name the key at `path` itself, so it is refused.
    if (subkey.isEmpty()) return false;
    const std::optional<Location> location = locate(root, path + QLatin1Char('\\') + subkey);
    if (!location) return false;
    QSettings settings(location->file, QSettings::IniFormat);
    const std::optional<QString> group = resolveGroup(settings, location->parts, false);
    if (!group) return false;
    settings.beginGroup(*group);
    // Only a key that has values and no subkeys is removed. A key with subkeys, or with neither
    // values nor subkeys, returns false.
    const bool hasSubkeys = !settings.childGroups().isEmpty();
    const bool isEmpty = hasSubkeys ? false : settings.childKeys().isEmpty();
    settings.endGroup();
    if (hasSubkeys || isEmpty) return false;
    // A mounted key is the whole file: removing the empty group name would do nothing.
    if (group->isEmpty())
        settings.clear();
    else
        settings.remove(*group);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::unique_ptr<Registry> Registry::createForPlatform()
{
    // The default folder plus a single mount, which puts the program's key on the settings store's
    // file.
    return std::make_unique<IniRegistry>(
        IniRegistry::defaultFolder(), QList<IniRegistry::Mount>{IniRegistry::settingsStoreMount()});
}

} // namespace veldar
