/*
 * Checks OfficePresence::detect, which sets six flags from version keys in a registry and from an
 * executable found on a given search path. The registry cases run in turn, each in its own
 * IniRegistry folder named after the case, so no case sees keys planted by another.
 */
#include "platform/OfficePresence.h"
#include "platform/IniRegistry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace veldar {
namespace {

struct Planted
{
    const char* key; ///< below HKEY_CURRENT_USER\Software\Microsoft\Office
    const char* value;
};

struct OfficeCase
{
    const char* name;
    // Each entry creates one key below the base path and writes a string value whose name is
    // value.
    std::vector<Planted> planted;
    OfficeFlags expected;
};

// The arguments follow the field order of OfficeFlags: the three 2007-or-later flags first, then
// the three any-version flags.
OfficeFlags flags(bool w07, bool x07, bool p07, bool w, bool x, bool p)
{
    return {w07, x07, p07, w, x, p};
}

class OfficePresenceTest : public ::testing::Test
{
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    // A registry with no key mapped to a settings file, stored in the Registry subfolder of dir.
    IniRegistry registry{path("Registry"), {}};
};

TEST_F(OfficePresenceTest, RegistryKeysTellTheVersions)
{
    // Keys under 12.0 or 14.0 set both flags of their application. Under 11.0, a key sets only the
    // any-version flag for the first application and nothing for the second. A key that lacks the
    // expected value name counts for nothing.
    const OfficeCase cases[] = {
        {"nothing", {}, flags(0, 0, 0, 0, 0, 0)},
        {"Word 2003 only", {{"11.0\\Word", "WordName"}}, flags(0, 0, 0, 1, 0, 0)},
        {"Word 2007", {{"12.0\\Word", "WordName"}}, flags(1, 0, 0, 1, 0, 0)},
        {"Excel 2010", {{"14.0\\Excel", "ExcelName"}}, flags(0, 1, 0, 0, 1, 0)},
        {"Excel 2003 does not count", {{"11.0\\Excel", "ExcelName"}}, flags(0, 0, 0, 0, 0, 0)},
        {"PowerPoint 2007", {{"12.0\\PowerPoint", "PowerPointName"}}, flags(0, 0, 1, 0, 0, 1)},
        {"key without the value", {{"12.0\\Word", "Other"}}, flags(0, 0, 0, 0, 0, 0)},
    };
    for (const OfficeCase& c : cases) {
        IniRegistry fresh{path(c.name), {}};
        for (const Planted& p : c.planted)
            fresh
                .createKey(RegistryRoot::CurrentUser,
                           QStringLiteral("Software\\Microsoft\\Office\\") + QLatin1String(p.key))
                ->writeString(QLatin1String(p.value), QStringLiteral("x"));
        const OfficeFlags f = OfficePresence(fresh, {}).detect();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.word2007, c.expected.word2007);
        EXPECT_EQ(f.excel2007, c.expected.excel2007);
        EXPECT_EQ(f.powerPoint2007, c.expected.powerPoint2007);
        EXPECT_EQ(f.wordAny, c.expected.wordAny);
        EXPECT_EQ(f.excelAny, c.expected.excelAny);
        EXPECT_EQ(f.powerPointAny, c.expected.powerPointAny);
    }
}

TEST_F(OfficePresenceTest, SuiteOnTheSearchPathOpensAllThree)
{
    const QString program = path("soffice");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // Owner execute permission makes the stub an executable file in the searched folder.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const OfficeFlags f = OfficePresence(registry, {dir.path()}).detect();
    EXPECT_TRUE(f.word2007 && f.excel2007 && f.powerPoint2007);
    EXPECT_TRUE(f.wordAny && f.excelAny && f.powerPointAny);

    // The Registry folder holds no such program, so nothing is detected.
    const OfficeFlags none = OfficePresence(registry, {path("Registry")}).detect();
    EXPECT_FALSE(none.word2007 || none.wordAny);
}

} // namespace
} // namespace veldar
