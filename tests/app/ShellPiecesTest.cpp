#include "app/AppResources.h"
#include "app/options/OptionsDlg.h"
#include "app/startup/LanguageTable.h"
#include "app/startup/RunCounter.h"
#include "app/startup/UiTranslation.h"
#include "app/window/OfficeNotice.h"
#include "app/window/OutputFolderCheck.h"
#include "app/window/QueueSummary.h"
#include "common/BuildInfo.h"
#include "engine/ConvTypes.h"
#include "platform/IniRegistry.h"

#include <QCoreApplication>
#include <QDir>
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
    for (const auto& c : cases) {
        UiTranslation translation;
        EXPECT_TRUE(translation.load(c.language)) << c.language;
        EXPECT_EQ(translation.loadedResource(), QLatin1String(c.resource));
        EXPECT_EQ(QCoreApplication::translate("ConvClientDlg", "Convert"),
                  QString::fromUtf8(c.convert))
            << c.language;
    }
    EXPECT_EQ(QCoreApplication::translate("ConvClientDlg", "Convert"), QStringLiteral("Convert"))
        << "a translation goes with its object";
}

TEST(UiTranslationTest, ChineseCoversEveryShellText)
{
    UiTranslation translation;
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
    EXPECT_EQ(LanguageTable::code(3), QStringLiteral("cn"));
    EXPECT_EQ(LanguageTable::code(42), QStringLiteral("en"));
    EXPECT_EQ(LanguageTable::supportPage(42), LanguageTable::supportPage(0));
    EXPECT_NE(LanguageTable::supportPage(3), LanguageTable::supportPage(0));
    EXPECT_EQ(LanguageTable::name(12), QStringLiteral("Polsku"));
    EXPECT_EQ(LanguageTable::name(13), QStringLiteral("UNKONWN"));
    for (int i = 0; i < LanguageTable::kCount; ++i)
        EXPECT_EQ(LanguageTable::translationAvailable(i), i == 3) << i;
}

TEST(StyleSheetTest, JapaneseLookIsTheCommonOneWithOtherFonts)
{
    AppResources::ensureLoaded();
    QFile common(QStringLiteral(":/res/a.css"));
    QFile japanese(QStringLiteral(":/res/b.css"));
    ASSERT_TRUE(common.open(QIODevice::ReadOnly));
    ASSERT_TRUE(japanese.open(QIODevice::ReadOnly));
    const QByteArray a = common.readAll();
    const QByteArray b = japanese.readAll();
    EXPECT_TRUE(b.startsWith(a));
    EXPECT_TRUE(b.mid(a.size()).contains("font-family"));
}

TEST(BuildInfoTest, VersionTextNeedsFourFields)
{
    EXPECT_EQ(BuildInfo::versionText(), QStringLiteral("1.0.0.45 [20141022]"));
    EXPECT_EQ(BuildInfo::versionText(QStringLiteral("PDF_OSTRALBCN_20141022")),
              QStringLiteral("1.0.0.45 [UNKNOW_VERSION]"));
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
    RunCounter::update(registry);
    EXPECT_EQ(count(), 0u) << "first start";
    RunCounter::update(registry);
    EXPECT_EQ(count(), 1u);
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
    veldar::OfficeFlags modern{true, true, true, true, true, true};
    const struct
    {
        uint8_t mode;
        veldar::OfficeFlags office;
        bool converted;
        OfficeNotice notice;
    } cases[] = {
        {veldar::ModeWord, old2003, true, OfficeNotice::CompatibilityPack},
        {veldar::ModeWord, none, true, OfficeNotice::NotInstalled},
        {veldar::ModeWord, old2003, false, OfficeNotice::None},
        {veldar::ModeWord, modern, true, OfficeNotice::None},
        {veldar::ModeExcel, old2003, true, OfficeNotice::NotInstalled},
        {veldar::ModePowerPoint, none, true, OfficeNotice::NotInstalled},
        {veldar::ModeText, none, true, OfficeNotice::None},
        {veldar::ModeEpub, none, true, OfficeNotice::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(officeNoticeFor(c.mode, c.office, c.converted), c.notice)
            << int(c.mode) << " " << c.converted;
}

TEST(QueueSummaryTest, CountsOnlyWhatHappened)
{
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
    EXPECT_TRUE(OutputFolderCheck::writable(dir.path()));
    EXPECT_TRUE(OutputFolderCheck::writable(dir.filePath(QStringLiteral("not/yet/there"))));
    EXPECT_FALSE(OutputFolderCheck::writable(existing + QStringLiteral("/below")));
    EXPECT_FALSE(OutputFolderCheck::writable(QString()));
    QFile check(existing);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("mine"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("_testfile.txt")});
}

} // namespace
