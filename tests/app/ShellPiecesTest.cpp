/*
 * Checks smaller parts of the application shell, one at a time. These are loading of interface
 * translations and the language table behind them, the style sheets, the build version text, and
 * the update check's address, arguments and bounded wait. The rest are the run counter kept in an
 * INI-backed registry, the notice about office readers, the queue summary text and the writability
 * probe for the output folder. Each test builds what it needs locally. The translation tests rely
 * on a UiTranslation applying its translation only while the object lives.
 */
#include "app/AppResources.h"
#include "app/options/OptionsDlg.h"
#include "app/startup/LanguageTable.h"
#include "app/startup/RunCounter.h"
#include "app/startup/UiTranslation.h"
#include "app/startup/UpdateCheck.h"
#include "app/window/OfficeNotice.h"
#include "app/window/OutputFolderCheck.h"
#include "app/window/QueueSummary.h"
#include "common/BuildInfo.h"
#include "engine/ConvTypes.h"
#include "platform/IniRegistry.h"
#include "tests/support/WarningCapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace veldar;

namespace {

TEST(UiTranslationTest, OnlyLanguagesWithATranslationLeaveEnglish)
{
    const struct
    {
        int language;
        const char* resource;
        const char* convert;
    } cases[] = {{0, ":/veldar_en.qm", "Convert"},
                 {5, ":/veldar_en.qm", "Convert"},
                 {3, ":/veldar_cn.qm", "转换"},
                 {13, ":/veldar_en.qm", "Convert"},
                 {-1, ":/veldar_en.qm", "Convert"}};
    // Only language 3 has its own translation file; other indices, including out-of-range ones,
    // load the English resource, and load still reports success.
    for (const auto& c : cases) {
        UiTranslation translation;
        EXPECT_TRUE(translation.load(c.language)) << c.language;
        EXPECT_EQ(translation.loadedResource(), QLatin1String(c.resource));
        EXPECT_EQ(QCoreApplication::translate("ConvClientDlg", "Convert"),
                  QString::fromUtf8(c.convert))
            << c.language;
    }
    // Once the last UiTranslation of the loop is destroyed, translate falls back to the source
    // text.
    EXPECT_EQ(QCoreApplication::translate("ConvClientDlg", "Convert"), QStringLiteral("Convert"))
        << "a translation goes with its object";
}

TEST(UiTranslationTest, ChineseCoversEveryShellText)
{
    UiTranslation translation;
    // Each sample comes from a different context, showing that every window's strings are in the
    // loaded file.
    ASSERT_TRUE(translation.load(LanguageTable::kSimplifiedChinese));
    const struct
    {
        const char* context;
        const char* source;
    } samples[] = {{"Main", "Veldar already running, please find it on Taskbar or Notify below."},
                   {"OptionsDlg", "Combine all pages into a single Excel sheet"},
                   {"PasswordDlg", "Please enter your password for the PDF file."},
                   {"ConvClientDlg", ", Skipped = %1"},
                   {"WaitDlg", "Please wait ..."}};
    for (const auto& s : samples)
        EXPECT_NE(QCoreApplication::translate(s.context, s.source), QString::fromUtf8(s.source))
            << s.source;
    // The windows' own tr() asks with their namespaced class name.
    EXPECT_EQ(
        OptionsDlg::tr("Combine all pages into a single Excel sheet"),
        QCoreApplication::translate("OptionsDlg", "Combine all pages into a single Excel sheet"));
}

TEST(LanguageTableTest, LookupsFallBackToEnglish)
{
    // Out-of-range indices fall back to English for code and support page, but name returns its
    // own placeholder text instead.
    EXPECT_EQ(LanguageTable::code(3), QStringLiteral("cn"));
    EXPECT_EQ(LanguageTable::code(42), QStringLiteral("en"));
    EXPECT_EQ(LanguageTable::supportPage(42), LanguageTable::supportPage(0));
    EXPECT_NE(LanguageTable::supportPage(3), LanguageTable::supportPage(0));
    EXPECT_EQ(LanguageTable::name(12), QStringLiteral("Polsku"));
    EXPECT_EQ(LanguageTable::name(13), QStringLiteral("UNKONWN"));
    // Across the whole table, only index 3 reports an available translation.
    for (int i = 0; i < LanguageTable::kCount; ++i)
        EXPECT_EQ(LanguageTable::translationAvailable(i), i == 3) << i;
}

TEST(StyleSheetTest, JapaneseLookIsTheCommonOneWithOtherFonts)
{
    // Resources must be registered before the style sheet files can be opened.
    AppResources::ensureLoaded();
    QFile common(QStringLiteral(":/res/a.css"));
    QFile japanese(QStringLiteral(":/res/b.css"));
    ASSERT_TRUE(common.open(QIODevice::ReadOnly));
    ASSERT_TRUE(japanese.open(QIODevice::ReadOnly));
    const QByteArray a = common.readAll();
    const QByteArray b = japanese.readAll();
    // The second sheet must begin with the whole of the first and only add font-family rules after
    // it.
    EXPECT_TRUE(b.startsWith(a));
    EXPECT_TRUE(b.mid(a.size()).contains("font-family"));
}

TEST(BuildInfoTest, VersionTextNeedsFourFields)
{
    // The text is derived from the build identifier; an identifier lacking one of the four
    // underscore-separated fields gets an unknown-version marker in place of its last part.
    EXPECT_EQ(BuildInfo::versionText(), QStringLiteral("1.0.0.45 [20141022]"));
    EXPECT_EQ(BuildInfo::versionText(QStringLiteral("PDF_OSTRALBCN_20141022")),
              QStringLiteral("1.0.0.45 [UNKNOW_VERSION]"));
}

TEST(UpdateCheckTest, AddressVersionAndArgumentsFromTheBuild)
{
    const struct
    {
        const char* base;
        const char* identifier;
        const char* address;
    } addresses[] = {
        {"https://u.example/", "PDF_OSTRALBCN_WINx86_20141022", "https://u.example/PDF/WINx86//"},
        {"https://u.example", "PDF_OSTRALBCN_WINx86_20141022", "https://u.example/PDF/WINx86//"},
        {"https://u.example/", "PDF_OSTRALBCN_20141022", ""},
        {"", "PDF_OSTRALBCN_WINx86_20141022", ""},
    };
    // A trailing slash on the base makes no difference; an identifier missing a field, or an empty
    // base, gives empty text.
    for (const auto& a : addresses)
        EXPECT_EQ(UpdateCheck::updateAddress(QLatin1String(a.base), QLatin1String(a.identifier)),
                  QLatin1String(a.address))
            << a.base << " " << a.identifier;
    // The digits of the version text's last field are appended to the identifier, so M4M5 gives
    // .45.
    EXPECT_EQ(UpdateCheck::currentVersion(QStringLiteral("A_B_C_D"), QStringLiteral("1.0.0.M4M5")),
              QStringLiteral("A_B_C_D.45"));

    const QString identifier = QLatin1String(BuildInfo::kBuildIdentifier);
    // The arguments come in a fixed order, and silenceMode is appended only for a silent run.
    const QStringList expected{
        QStringLiteral("checkonly"),
        QStringLiteral("updateurl=") +
            UpdateCheck::updateAddress(QStringLiteral("https://u.example/"), identifier),
        QStringLiteral("currVersion=") +
            UpdateCheck::currentVersion(identifier, QLatin1String(BuildInfo::kVersion)),
        QStringLiteral("lang=cn"),
        QStringLiteral("nocdn"),
    };
    const UpdateCheck check(QStringLiteral("/opt/veldar"), QStringLiteral("https://u.example/"),
                            QStringLiteral("cn"));
    EXPECT_EQ(check.arguments(false), expected);
    EXPECT_EQ(check.arguments(true), expected + QStringList{QStringLiteral("silenceMode")});
}

// A server that drips or an updater that hangs must not keep the window from opening.
TEST(UpdateCheckTest, TheWaitForTheUpdaterIsBounded)
{
    QTemporaryDir dir;
    const QString updater = dir.filePath(QStringLiteral("OstraUpdater"));
    // Writes a shell script as the updater and makes it executable by its owner, so run launches
    // it as it would the real program.
    const auto install = [&](const QByteArray& script) {
        QFile file(updater);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\n" + script + "\n");
        file.close();
        QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    UpdateCheck check(dir.path(), QStringLiteral("https://u.example/"), QStringLiteral("en"));
    // With a 1500 ms limit, which the warning reports as 1 s, a script sleeping 4 s is abandoned
    // with ran false, exit code 0 and one warning; a script ending at once reports ran, exit code
    // 5 and no warning.
    check.setWaitLimit(1500);
    const struct
    {
        const char* script;
        bool ran;
        int exitCode;
        bool logged;
    } cases[] = {
        {"sleep 4; exit 5", false, 0, true}, // still busy at the limit: the window opens
        {"exit 5", true, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        install(c.script);
        const veldar::test::WarningCapture warnings;
        QElapsedTimer clock;
        clock.start();
        const UpdateCheck::Outcome outcome = check.run(true);
        // Both cases must return well before the sleeping script would end.
        EXPECT_LT(clock.elapsed(), 3500);
        EXPECT_EQ(outcome.ran, c.ran);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_EQ(warnings.lines().filter(QStringLiteral("did not end within 1 s")).size(),
                  c.logged ? 1 : 0)
            << warnings.lines().join('|').toStdString();
    }
}

TEST(RunCounterTest, StartsAtZeroAndCountsUp)
{
    QTemporaryDir dir;
    veldar::IniRegistry registry(dir.path(), {});
    const QString path = QStringLiteral("SOFTWARE\\Ostra Laboratory\\Veldar");
    auto count = [&] {
        auto key = registry.openKey(veldar::RegistryRoot::CurrentUser, path);
        return key ? key->readDword(QStringLiteral("RunCount")) : std::nullopt;
    };
    // The first update creates the count at 0, and each later one adds 1.
    RunCounter::update(registry);
    EXPECT_EQ(count(), 0u) << "first start";
    RunCounter::update(registry);
    EXPECT_EQ(count(), 1u);
    // A count stored as a string cannot be read as a dword, and update starts the count over at 0.
    registry.createKey(veldar::RegistryRoot::CurrentUser, path)
        ->writeString(QStringLiteral("RunCount"), QStringLiteral("7"));
    RunCounter::update(registry);
    EXPECT_EQ(count(), 0u) << "a value of another type starts again";
}

TEST(OfficeNoticeTest, OnlyOfficeFormatsWithoutAModernReader)
{
    veldar::OfficeFlags none;
    veldar::OfficeFlags old2003;
    old2003.wordAny = true;
    // modern sets all six flags; old2003 sets only the flag for any Word reader.
    veldar::OfficeFlags modern{true, true, true, true, true, true};
    const struct
    {
        veldar::OfficeApplication application;
        veldar::OfficeFlags office;
        bool converted;
        OfficeNotice notice;
    } cases[] = {
        {veldar::OfficeApplication::Word, old2003, true, OfficeNotice::CompatibilityPack},
        {veldar::OfficeApplication::Word, none, true, OfficeNotice::NotInstalled},
        {veldar::OfficeApplication::Word, old2003, false, OfficeNotice::None},
        {veldar::OfficeApplication::Word, modern, true, OfficeNotice::None},
        {veldar::OfficeApplication::Excel, old2003, true, OfficeNotice::NotInstalled},
        {veldar::OfficeApplication::PowerPoint, none, true, OfficeNotice::NotInstalled},
        {veldar::OfficeApplication::None, none, true, OfficeNotice::None},
    };
    // A notice only follows a conversion. Word with only an older reader asks for the
    // compatibility pack, while Excel with the same flags counts as not installed.
    for (const auto& c : cases)
        EXPECT_EQ(officeNoticeFor(c.application, c.office, c.converted), c.notice)
            << int(c.application) << " " << c.converted;
}

TEST(QueueSummaryTest, CountsOnlyWhatHappened)
{
    // Each value is one job's status; only counts above zero are named, and an empty queue gives
    // Total = 0 alone.
    EXPECT_EQ(QueueSummary::text({5, 1, 5}),
              QStringLiteral("Conversion Finished. Total = 3, Successed = 2, Skipped = 1."));
    EXPECT_EQ(QueueSummary::text({2, 3, 7}),
              QStringLiteral("Conversion Finished. Total = 3, Failed = 2."));
    EXPECT_EQ(QueueSummary::text({}), QStringLiteral("Conversion Finished. Total = 0."));
}

TEST(OutputFolderCheckTest, ProbesWithoutTouchingExistingFiles)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("_testfile.txt"));
    QFile keep(existing);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly) && keep.write("mine") == 4);
    keep.close();
    // A folder that does not exist yet counts as writable, a path below a regular file does not,
    // and an empty path is rejected.
    EXPECT_TRUE(OutputFolderCheck::writable(dir.path()));
    EXPECT_TRUE(OutputFolderCheck::writable(dir.filePath(QStringLiteral("not/yet/there"))));
    EXPECT_FALSE(OutputFolderCheck::writable(existing + QStringLiteral("/below")));
    EXPECT_FALSE(OutputFolderCheck::writable(QString()));
    // A file already named _testfile.txt keeps its content and is still the only file afterwards,
    // so the probe neither overwrites it nor leaves anything behind.
    QFile check(existing);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("mine"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("_testfile.txt")});
}

} // namespace
