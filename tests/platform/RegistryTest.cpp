/*
 * Checks IniRegistry, a registry stored in files, covering typed values, case-insensitive key
 * paths and value names, refused names, and key deletion. It also checks the mapping that makes
 * the program's own key read and write a QSettings INI file. The fixture maps the program key
 * under CurrentUser to Veldar.conf and keeps every other key below the Registry folder.
 */
#include "platform/IniRegistry.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace veldar {
namespace {

const QString kProgramKey = QStringLiteral("Software\\Ostra Laboratory\\Veldar");

class RegistryTest : public ::testing::Test
{
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    QString settingsFile = path("Veldar.conf");
    // Each mapping names a root, a key path, and the INI file that holds that key and its subkeys.
    IniRegistry registry{path("Registry"),
                         {{RegistryRoot::CurrentUser, kProgramKey, settingsFile}}};
};

TEST_F(RegistryTest, ValuesKeepTheirType)
{
    auto key = registry.createKey(RegistryRoot::CurrentUser, QStringLiteral("Software\\Test"));
    ASSERT_TRUE(key);
    // 4000000000 lies above the signed 32-bit range, so reading it back checks that the DWORD is
    // kept unsigned.
    ASSERT_TRUE(key->writeDword(QStringLiteral("Count"), 4000000000u));
    ASSERT_TRUE(key->writeString(QStringLiteral("Digits"), QStringLiteral("7")));
    // Text that looks like the stored form of a DWORD stays text.
    ASSERT_TRUE(key->writeString(QStringLiteral("Tricky"), QStringLiteral("dword:00000001")));

    // A second handle on the same key must see values written through the first.
    auto again = registry.openKey(RegistryRoot::CurrentUser, QStringLiteral("Software\\Test"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->valueType(QStringLiteral("Count")), RegistryValueType::Dword);
    EXPECT_EQ(again->readDword(QStringLiteral("Count")), 4000000000u);
    // Reads are typed: a DWORD read as a string, or a string read as a DWORD, gives no value.
    EXPECT_FALSE(again->readString(QStringLiteral("Count")));
    EXPECT_FALSE(again->readDword(QStringLiteral("Digits"))) << "a string is no DWORD";
    EXPECT_EQ(again->readString(QStringLiteral("Digits")), QStringLiteral("7"));
    EXPECT_EQ(again->readString(QStringLiteral("Tricky")), QStringLiteral("dword:00000001"));
    EXPECT_EQ(again->valueType(QStringLiteral("Missing")), RegistryValueType::None);

    // Writing a DWORD over a string changes its type.
    ASSERT_TRUE(again->writeDword(QStringLiteral("Digits"), 8));
    EXPECT_EQ(key->readDword(QStringLiteral("Digits")), 8u);
    EXPECT_TRUE(key->deleteValue(QStringLiteral("Digits")));
    EXPECT_FALSE(key->hasValue(QStringLiteral("Digits")));
    // Deleting a value that is already gone returns false.
    EXPECT_FALSE(key->deleteValue(QStringLiteral("Digits")));
}

TEST_F(RegistryTest, PathsAndValueNamesIgnoreCase)
{
    auto key = registry.createKey(RegistryRoot::CurrentUser, QStringLiteral("Software\\Foo\\Bar"));
    ASSERT_TRUE(key && key->writeDword(QStringLiteral("RunCount"), 1));

    auto same = registry.openKey(RegistryRoot::CurrentUser, QStringLiteral("SOFTWARE\\foo\\BAR"));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->readDword(QStringLiteral("runcount")), 1u);
    // Writing under another spelling updates the stored value, which keeps its first spelling as
    // its name.
    ASSERT_TRUE(same->writeDword(QStringLiteral("RUNCOUNT"), 2));
    EXPECT_EQ(key->valueNames(), QStringList{QStringLiteral("RunCount")})
        << "one value, first spelling";
    EXPECT_EQ(key->readDword(QStringLiteral("RunCount")), 2u);

    // Creating through another spelling reaches the same key.
    auto created = registry.createKey(RegistryRoot::CurrentUser, QStringLiteral("software\\FOO"));
    ASSERT_TRUE(created);
    // subkeyNames reports the spelling the key was created with, not the one used to reach it.
    EXPECT_EQ(created->subkeyNames(), QStringList{QStringLiteral("Bar")});
    // Each root is its own tree.
    EXPECT_FALSE(registry.openKey(RegistryRoot::LocalMachine, QStringLiteral("Software\\Foo")));
}

TEST_F(RegistryTest, UnusableNamesAreRefused)
{
    // openKey never creates a key, so a path that does not exist fails.
    EXPECT_FALSE(registry.openKey(RegistryRoot::CurrentUser, QStringLiteral("Software\\Nothing")));
    // A slash in a key path or in a value name is refused, and so is an empty value name.
    EXPECT_FALSE(registry.createKey(RegistryRoot::CurrentUser, QStringLiteral("Software\\a/b")));
    auto key = registry.createKey(RegistryRoot::CurrentUser, QStringLiteral("Software\\Ok"));
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->writeDword(QStringLiteral("a/b"), 1));
    EXPECT_FALSE(key->writeString(QString(), QStringLiteral("x")));
}

TEST_F(RegistryTest, ProgramKeyIsTheSettingsFile)
{
    {
        // QSettings writes the file first, as the program's settings would be, and the scope
        // closes so the file is on disk before the registry reads it.
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("sDstFolderPath"), QStringLiteral("/home/a"));
    }
    // The upper-case path still maps to the settings file, so the DWORD lands there as a top-level
    // entry beside the existing one.
    auto key = registry.createKey(RegistryRoot::CurrentUser,
                                  QStringLiteral("SOFTWARE\\Ostra Laboratory\\Veldar"));
    ASSERT_TRUE(key && key->writeDword(QStringLiteral("RunCount"), 3));

    QSettings settings(settingsFile, QSettings::IniFormat);
    EXPECT_TRUE(settings.contains(QStringLiteral("RunCount")));
    EXPECT_EQ(key->readString(QStringLiteral("sDstFolderPath")), QStringLiteral("/home/a"));
    // Only the mapped key goes to the file; a sibling under the same parent was never created, so
    // it cannot be opened.
    EXPECT_FALSE(registry.openKey(RegistryRoot::CurrentUser,
                                  QStringLiteral("Software\\Ostra Laboratory\\Other")));

    auto sub = registry.createKey(RegistryRoot::CurrentUser, kProgramKey + QStringLiteral("\\Sub"));
    ASSERT_TRUE(sub && sub->writeString(QStringLiteral("v"), QStringLiteral("x")));
    // sync rereads the file, because this QSettings instance was opened before the subkey was
    // written. A subkey becomes an INI group, so Sub\v appears as Sub/v.
    settings.sync();
    EXPECT_EQ(settings.value(QStringLiteral("Sub/v")).toString(), QStringLiteral("x"));
}

TEST_F(RegistryTest, DeleteKeyRefusesKeysWithSubkeys)
{
    const auto root = RegistryRoot::ClassesRoot;
    ASSERT_TRUE(
        registry.createKey(root, QStringLiteral("A\\B"))->writeDword(QStringLiteral("v"), 1));
    ASSERT_TRUE(
        registry.createKey(root, QStringLiteral("A\\B\\C"))->writeDword(QStringLiteral("v"), 2));

    // deleteKey takes a parent path and the name of the subkey to remove. It refuses B while B
    // still holds C, fails for a missing name, and matches the parent path ignoring case.
    EXPECT_FALSE(registry.deleteKey(root, QStringLiteral("A"), QStringLiteral("B")));
    EXPECT_FALSE(registry.deleteKey(root, QStringLiteral("A"), QStringLiteral("Missing")));
    EXPECT_TRUE(registry.deleteKey(root, QStringLiteral("a\\b"), QStringLiteral("c")));
    EXPECT_FALSE(registry.openKey(root, QStringLiteral("A\\B\\C")));
    EXPECT_TRUE(registry.deleteKey(root, QStringLiteral("A"), QStringLiteral("B")));
    EXPECT_FALSE(registry.openKey(root, QStringLiteral("A\\B")));
}

TEST(RegistryRootTest, HandleValuesNameTheRoots)
{
    // The four handle values map to their roots. 0 and 0x80000005, which name none of them, both
    // give CurrentUser.
    const std::pair<uint32_t, RegistryRoot> cases[] = {
        {0x80000000u, RegistryRoot::ClassesRoot},  {0x80000001u, RegistryRoot::CurrentUser},
        {0x80000002u, RegistryRoot::LocalMachine}, {0x80000003u, RegistryRoot::Users},
        {0u, RegistryRoot::CurrentUser},           {0x80000005u, RegistryRoot::CurrentUser},
    };
    for (const auto& [handle, root] : cases)
        EXPECT_EQ(registryRootFromHandle(handle), root) << std::hex << handle;
}

} // namespace
} // namespace veldar
