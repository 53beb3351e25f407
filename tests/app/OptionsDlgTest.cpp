#include "app/options/OptionsDlg.h"
#include "app/settings/EnvConfig.h"
#include "engine/ConvTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace veldar;

namespace {

class OptionsDlgTest : public ::testing::Test
{
protected:
    template <typename T> T* get(OptionsDlg& dialog, const char* name)
    {
        T* widget = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    EnvConfig settings;
};

TEST_F(OptionsDlgTest, OpensWithTheDefaultsAndTheCallersTab)
{
    OptionsDlg dialog(veldar::ModeText, settings);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(get<QTabWidget>(dialog, "tabWidget")->count(), 6);
    EXPECT_EQ(get<QTabWidget>(dialog, "tabWidget")->currentIndex(), OptionsDlg::TabGeneral);
    EXPECT_TRUE(get<QRadioButton>(dialog, "rbEachPage")->isChecked());
    EXPECT_TRUE(get<QRadioButton>(dialog, "rbWithoutFormat")->isChecked());
    EXPECT_FALSE(get<QRadioButton>(dialog, "rbAllPages")->isChecked());
    EXPECT_FALSE(get<QCheckBox>(dialog, "cbRetainContent")->isEnabled());
    EXPECT_TRUE(get<QRadioButton>(dialog, "rbOneImage")->isChecked());
    EXPECT_EQ(get<QComboBox>(dialog, "cbImageFormats")->count(), 5);
    EXPECT_EQ(get<QComboBox>(dialog, "cbImageFormats")->currentText(),
              QStringLiteral("JPG (*.jpg)"));
    EXPECT_TRUE(get<QRadioButton>(dialog, "rbTextImg2EPUB")->isChecked());
    EXPECT_TRUE(get<QRadioButton>(dialog, "rbNoBookCover")->isChecked());
    EXPECT_FALSE(get<QLineEdit>(dialog, "leBookCoverName")->isEnabled());
    EXPECT_TRUE(get<QLineEdit>(dialog, "leWatermarkText")->isHidden());
    QListWidget* ocr = get<QListWidget>(dialog, "listWidget");
    ASSERT_EQ(ocr->count(), 1);
    EXPECT_EQ(ocr->item(0)->text(), QStringLiteral("简体中文"));
    EXPECT_EQ(ocr->item(0)->checkState(), Qt::Checked) << "iDocumentLanguage defaults to 3";

    const struct
    {
        uint8_t mode;
        OptionsDlg::Tab tab;
    } cases[] = {
        {veldar::ModeWord, OptionsDlg::TabOcr},     {veldar::ModeExcel, OptionsDlg::TabExcel},
        {veldar::ModeImage, OptionsDlg::TabImages}, {veldar::ModePowerPoint, OptionsDlg::TabOcr},
        {veldar::ModeHtml, OptionsDlg::TabHtml},    {veldar::ModeEpub, OptionsDlg::TabEpub},
        {veldar::ModeOcrImage, OptionsDlg::TabOcr}, {3, OptionsDlg::TabGeneral}};
    for (const auto& c : cases)
        EXPECT_EQ(OptionsDlg::tabForMode(c.mode), c.tab) << int(c.mode);
}

TEST_F(OptionsDlgTest, RadioPairsEnableTheirDependents)
{
    OptionsDlg dialog(veldar::ModeExcel, settings);
    QTest::mouseClick(get<QRadioButton>(dialog, "rbAllPages"), Qt::LeftButton);
    EXPECT_FALSE(get<QRadioButton>(dialog, "rbEachPage")->isChecked()) << "an exclusive pair";
    EXPECT_TRUE(get<QRadioButton>(dialog, "rbWithoutFormat")->isChecked())
        << "the format pair is a group of its own";
    EXPECT_FALSE(get<QRadioButton>(dialog, "rbWithoutFormat")->isEnabled());
    EXPECT_FALSE(get<QRadioButton>(dialog, "rbWithFormat")->isEnabled());
    EXPECT_TRUE(get<QCheckBox>(dialog, "cbRetainContent")->isEnabled());

    QTest::mouseClick(get<QRadioButton>(dialog, "rbAddBookCover"), Qt::LeftButton);
    EXPECT_TRUE(get<QRadioButton>(dialog, "rbTextImg2EPUB")->isChecked());
    EXPECT_TRUE(get<QLineEdit>(dialog, "leBookCoverName")->isEnabled());
    EXPECT_TRUE(get<QPushButton>(dialog, "btnChooseBookCoverFile")->isEnabled());
    QTest::mouseClick(get<QRadioButton>(dialog, "rbNoBookCover"), Qt::LeftButton);
    EXPECT_FALSE(get<QLineEdit>(dialog, "leBookCoverName")->isEnabled());
    EXPECT_FALSE(get<QPushButton>(dialog, "btnChooseBookCoverFile")->isEnabled());
}

TEST_F(OptionsDlgTest, OkStoresTheControlsAndAnUncheckedOcrListAsMinusOne)
{
    settings.iDocumentLanguage = 0; // not in the list: nothing shows checked
    OptionsDlg dialog(veldar::ModeWord, settings);
    QListWidget* ocr = get<QListWidget>(dialog, "listWidget");
    ASSERT_EQ(ocr->count(), 1);
    EXPECT_EQ(ocr->item(0)->checkState(), Qt::Unchecked);
    dialog.changeOCRItem(ocr->item(0));
    dialog.changeOCRItem(ocr->item(0));
    EXPECT_EQ(ocr->item(0)->checkState(), Qt::Checked) << "a click never unchecks";
    ocr->item(0)->setCheckState(Qt::Unchecked);

    get<QRadioButton>(dialog, "rbAllPages")->click();
    get<QComboBox>(dialog, "cbImageFormats")->setCurrentIndex(4);
    get<QRadioButton>(dialog, "rbAddBookCover")->click();
    get<QLineEdit>(dialog, "leBookCoverName")->setText(QStringLiteral("/covers/front.png"));
    get<QCheckBox>(dialog, "cbIgnoreImages")->setChecked(true);
    EnvConfig before = settings;
    get<QPushButton>(dialog, "btnCancel")->click();
    EXPECT_EQ(settings, before) << "Cancel changes nothing";

    get<QPushButton>(dialog, "btnOk")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.iDocumentLanguage, -1);
    EXPECT_EQ(settings.iProgramLanguage, 0) << "English stays the program language";
    EXPECT_FALSE(settings.bEachPageIntoExcelSheet);
    EXPECT_TRUE(settings.bCombineAllPagesIntoExcelSheet);
    EXPECT_EQ(settings.iImageFormatType, 4);
    EXPECT_FALSE(settings.bNoBookCover);
    EXPECT_EQ(settings.sBookCoverFilePath, QStringLiteral("/covers/front.png"));
    EXPECT_TRUE(settings.bIgnoreImages);
    EXPECT_EQ(settings.sWatermarkText, QStringLiteral("Veldar WATERMARK"));
}

} // namespace
