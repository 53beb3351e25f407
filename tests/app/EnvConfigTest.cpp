/*
 * Tests EnvConfig's round trip through the default QSettings store. It covers defaults on first
 * start, every field surviving save and load, damaged or non-INI files still loading, and load and
 * save both failing when the organisation name is empty. Each test first deletes the store file,
 * and writeRaw puts arbitrary bytes in its place. loaded() clears the office field, which is not
 * stored, so whole configs can be compared for equality.
 */
#include "app/settings/EnvConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

using namespace veldar;

namespace {

class EnvConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path comes from a default-constructed QSettings, so it follows the application's
        // organisation and application names as they are set when the test runs.
        file = QSettings().fileName();
        QFile::remove(file);
    }

    // The store as another program (or an older version) left it.
    void writeRaw(const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    static EnvConfig loaded()
    {
        EnvConfig c;
        EXPECT_TRUE(c.load());
        c.office = {}; // found afresh at every start, not part of what is stored
        return c;
    }

    QString file;
};

TEST_F(EnvConfigTest, FirstStartGivesDefaultsAndWritesEveryKey)
{
    const EnvConfig c = loaded();
    EXPECT_EQ(c, EnvConfig());
    EXPECT_EQ(c.iSelectedFormat, 1u);
    EXPECT_EQ(c.sWatermarkText, QStringLiteral("Veldar WATERMARK"));
    EXPECT_EQ(c.iWatermarkAngle, 315);
    EXPECT_FLOAT_EQ(c.fWatermarkOpacity, 0.3f);
    EXPECT_EQ(c.iDocumentLanguage, 3);
    EXPECT_TRUE(c.sOcrLanguage.isEmpty()) << "the OCR language follows the interface's";
    EXPECT_TRUE(c.bEachPageIntoExcelSheet && c.bRetainWithoutFormatting && c.bEachPageAnImage &&
                c.bTextImage2EPUB && c.bNoBookCover);

    ASSERT_TRUE(c.save());
    const QSettings store;
    // Both lists are sorted before comparing, so only the set of 28 names matters, not the order
    // in which save writes them.
    EXPECT_EQ(EnvConfig::keyNames().size(), 28);
    QStringList stored = store.allKeys();
    QStringList expected = EnvConfig::keyNames();
    stored.sort();
    expected.sort();
    EXPECT_EQ(stored, expected);
}

TEST_F(EnvConfigTest, EveryKeySurvivesSaveAndLoad)
{
    EnvConfig c;
    c.iSelectedFormat = 128;
    c.bApplyOCRInPDF = true;
    c.bApplyWatermark = true;
    c.bDstFolderType = true;
    c.sDstFolderPath = QStringLiteral("/home/ann/out put/日本");
    c.sLastOpenedFolder = QStringLiteral("/home/ann/in, with comma");
    c.iProgramLanguage = 3;
    c.sWatermarkText = QStringLiteral("@Draft");
    c.iWatermarkAngle = -45;
    c.fWatermarkOpacity = 0.3f;
    c.bEachPageIntoExcelSheet = false;
    c.bCombineAllPagesIntoExcelSheet = true;
    c.bRetainWithoutFormatting = false;
    c.bRetainWithFormating = true;
    c.bRetainOnlyTableContent = true;
    c.bEachPageAnImage = false;
    c.bExtractAllImages = true;
    c.iImageFormatType = 4;
    c.bIgnoreHyperLinks = true;
    c.bIgnoreImages = true;
    c.bTextImage2EPUB = false;
    c.bNoBookCover = false;
    c.sBookCoverFilePath = QStringLiteral("/home/ann/cover.jpg");
    c.iDocumentLanguage = 6;
    c.sOcrLanguage = QStringLiteral("eng+deu");
    c.bOcrForce = true;
    c.bOcrAccurate = true;
    ASSERT_TRUE(c.save());

    const EnvConfig back = loaded();
    EXPECT_EQ(back, c);
    EXPECT_EQ(back.fWatermarkOpacity, 0.3f) << "exactly the float that was saved";
}

TEST_F(EnvConfigTest, DamagedStoreStillLoads)
{
    // Wrong types take the library's conversion; values out of range are kept for their
    // readers to handle.
    writeRaw("[General]\n"
             "iSelectedFormat=Word\n"
             "fWatermarkOpacity=heavy\n"
             "bNoBookCover=false\n"
             "iProgramLanguage=99\n"
             "iDocumentLanguage=-7\n"
             "sDstFolderPath=@Variant(\\0\\0\\0\\x7f\\0\\0)\n");
    const EnvConfig c = loaded();
    // Text that is not a number converts to 0 for both the unsigned and the float field, replacing
    // their defaults of 1 and 0.3.
    EXPECT_EQ(c.iSelectedFormat, 0u);
    EXPECT_EQ(c.fWatermarkOpacity, 0.0f);
    EXPECT_FALSE(c.bNoBookCover);
    EXPECT_EQ(c.iProgramLanguage, 99);
    EXPECT_EQ(c.iDocumentLanguage, -7);
    EXPECT_EQ(c.sWatermarkText, QStringLiteral("Veldar WATERMARK")) << "missing key keeps default";

    // Not an INI file at all.
    writeRaw(QByteArray("\x00\xff[[[=\n\x01\x02", 10));
    // A fresh object, so values left by the first load cannot leak into the comparison with the
    // defaults.
    EnvConfig garbage;
    EXPECT_TRUE(garbage.load());
    garbage.office = {};
    EXPECT_EQ(garbage, EnvConfig());
}

TEST_F(EnvConfigTest, NothingHappensWithoutApplicationNames)
{
    EnvConfig c;
    c.iSelectedFormat = 64;
    ASSERT_TRUE(c.save());

    // With the organisation name empty, the object must refuse both load and save and keep its
    // default format of 1, even though a stored 64 exists. The name is set back before the check
    // so the following tests find the store again.
    QCoreApplication::setOrganizationName(QString());
    EnvConfig unnamed;
    EXPECT_FALSE(unnamed.load());
    EXPECT_FALSE(unnamed.save());
    QCoreApplication::setOrganizationName(QStringLiteral("Ostra Laboratory"));
    EXPECT_EQ(unnamed.iSelectedFormat, 1u);
}

} // namespace
