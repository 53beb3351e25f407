/*
 * Checks OptionsDlg against an EnvConfig held by the fixture: which tab opens for a given output
 * format, the default state of its controls, and how radio buttons enable the controls that depend
 * on them. It also checks that only Ok writes the controls back into the settings. Widgets are
 * found by object name through get, which records a failure naming any control it cannot find.
 */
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
    // Looks up a child widget by object name and type; the pointer may still be null after the
    // recorded failure.
    template <typename T> T* get(OptionsDlg& dialog, const char* name)
    {
        T* widget = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Default-constructed settings; the dialog writes into this same object when Ok is pressed.
    EnvConfig settings;
};

TEST_F(OptionsDlgTest, OpensWithTheDefaultsAndTheCallersTab)
{
    // Opened for txt, a format without a tab of its own, so the general tab is current.
    OptionsDlg dialog("txt", settings);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(get<QTabWidget>(dialog, "tabWidget")->count(), 6);
    EXPECT_EQ(get<QTabWidget>(dialog, "tabWidget")->currentWidget()->objectName(),
              QStringLiteral("tabGeneral"));
    EXPECT_TRUE(get<QRadioButton>(dialog, "rbEachPage")->isChecked());
    EXPECT_TRUE(get<QRadioButton>(dialog, "rbWithoutFormat")->isChecked());
    EXPECT_FALSE(get<QRadioButton>(dialog, "rbAllPages")->isChecked());
    // Retain content stays disabled until the all-pages choice is made.
    EXPECT_FALSE(get<QCheckBox>(dialog, "cbRetainContent")->isEnabled());
    EXPECT_TRUE(get<QRadioButton>(dialog, "rbOneImage")->isChecked());
    EXPECT_EQ(get<QComboBox>(dialog, "cbImageFormats")->count(), 5);
    EXPECT_EQ(get<QComboBox>(dialog, "cbImageFormats")->currentText(),
              QStringLiteral("JPG (*.jpg)"));
    EXPECT_TRUE(get<QRadioButton>(dialog, "rbTextImg2EPUB")->isChecked());
    EXPECT_TRUE(get<QRadioButton>(dialog, "rbNoBookCover")->isChecked());
    EXPECT_FALSE(get<QLineEdit>(dialog, "leBookCoverName")->isEnabled());
    EXPECT_TRUE(get<QLineEdit>(dialog, "leWatermarkText")->isHidden());
    // Every installed OCR language is offered; the interface's (English) is the one ticked.
    QListWidget* ocr = get<QListWidget>(dialog, "listWidget");
    QStringList offered, ticked;
    for (int i = 0; i < ocr->count(); ++i) {
        // Items hold the language code in UserRole and show the language name as their text.
        offered << ocr->item(i)->data(Qt::UserRole).toString();
        if (ocr->item(i)->checkState() == Qt::Checked) ticked << ocr->item(i)->text();
    }
    for (const char* code : {"eng", "kor", "jpn", "chi_sim", "chi_tra", "deu", "fra", "rus"})
        EXPECT_TRUE(offered.contains(QLatin1String(code))) << code;
    // The osd entry is never offered as a language.
    EXPECT_FALSE(offered.contains(QStringLiteral("osd")));
    EXPECT_EQ(ticked, QStringList{QStringLiteral("English")});
    EXPECT_FALSE(get<QCheckBox>(dialog, "cbOcrAccurate")->isChecked());
    EXPECT_FALSE(get<QCheckBox>(dialog, "cbOcrForce")->isChecked());

    // Each format opens on its own page; one without a page, or no format, on the general one.
    const struct
    {
        const char* format;
        const char* tab;
    } cases[] = {{"docx", "tabOcr"}, {"xlsx", "tabExcel"},  {"images", "tabImages"},
                 {"pptx", "tabOcr"}, {"html", "tabHtml"},   {"epub", "tabEpub"},
                 {"ocr", "tabOcr"},  {"txt", "tabGeneral"}, {"nothing", "tabGeneral"}};
    // docx and pptx both open on the OCR tab, and an unknown format falls back to the general tab.
    for (const auto& c : cases) {
        OptionsDlg opened(c.format, settings);
        EXPECT_EQ(get<QTabWidget>(opened, "tabWidget")->currentWidget()->objectName(),
                  QLatin1String(c.tab))
            << c.format;
    }
}

TEST_F(OptionsDlgTest, RadioPairsEnableTheirDependents)
{
    OptionsDlg dialog("xlsx", settings);
    // Choosing all pages disables the format pair and enables retain content.
    QTest::mouseClick(get<QRadioButton>(dialog, "rbAllPages"), Qt::LeftButton);
    EXPECT_FALSE(get<QRadioButton>(dialog, "rbEachPage")->isChecked()) << "an exclusive pair";
    EXPECT_TRUE(get<QRadioButton>(dialog, "rbWithoutFormat")->isChecked())
        << "the format pair is a group of its own";
    EXPECT_FALSE(get<QRadioButton>(dialog, "rbWithoutFormat")->isEnabled());
    EXPECT_FALSE(get<QRadioButton>(dialog, "rbWithFormat")->isEnabled());
    EXPECT_TRUE(get<QCheckBox>(dialog, "cbRetainContent")->isEnabled());

    // The cover choice leaves the EPUB text/image pair alone; it only toggles the cover path field
    // and its chooser button.
    QTest::mouseClick(get<QRadioButton>(dialog, "rbAddBookCover"), Qt::LeftButton);
    EXPECT_TRUE(get<QRadioButton>(dialog, "rbTextImg2EPUB")->isChecked());
    EXPECT_TRUE(get<QLineEdit>(dialog, "leBookCoverName")->isEnabled());
    EXPECT_TRUE(get<QPushButton>(dialog, "btnChooseBookCoverFile")->isEnabled());
    QTest::mouseClick(get<QRadioButton>(dialog, "rbNoBookCover"), Qt::LeftButton);
    EXPECT_FALSE(get<QLineEdit>(dialog, "leBookCoverName")->isEnabled());
    EXPECT_FALSE(get<QPushButton>(dialog, "btnChooseBookCoverFile")->isEnabled());
}

TEST_F(OptionsDlgTest, OkStoresTheControlsAndTheTickedOcrLanguagesTogether)
{
    OptionsDlg dialog("docx", settings);
    QListWidget* ocr = get<QListWidget>(dialog, "listWidget");
    auto item = [&](const char* code) {
        for (int i = 0; i < ocr->count(); ++i)
            if (ocr->item(i)->data(Qt::UserRole).toString() == QLatin1String(code))
                return ocr->item(i);
        ADD_FAILURE() << code;
        return ocr->item(0);
    };
    item("deu")->setCheckState(Qt::Checked); // with English, ticked already
    get<QCheckBox>(dialog, "cbOcrAccurate")->setChecked(true);

    get<QRadioButton>(dialog, "rbAllPages")->click();
    get<QComboBox>(dialog, "cbImageFormats")->setCurrentIndex(4);
    get<QRadioButton>(dialog, "rbAddBookCover")->click();
    get<QLineEdit>(dialog, "leBookCoverName")->setText(QStringLiteral("/covers/front.png"));
    get<QCheckBox>(dialog, "cbIgnoreImages")->setChecked(true);
    // Cancel after all these edits must leave the settings equal to this copy; the edited controls
    // stay in place, so Ok below stores those same edits.
    EnvConfig before = settings;
    get<QPushButton>(dialog, "btnCancel")->click();
    EXPECT_EQ(settings, before) << "Cancel changes nothing";

    get<QPushButton>(dialog, "btnOk")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Both ticked languages end up in one text joined with a plus sign.
    EXPECT_EQ(settings.sOcrLanguage, QStringLiteral("deu+eng"));
    EXPECT_TRUE(settings.bOcrAccurate);
    EXPECT_FALSE(settings.bOcrForce);
    EXPECT_EQ(settings.iProgramLanguage, 0) << "English stays the program language";
    EXPECT_FALSE(settings.bEachPageIntoExcelSheet);
    EXPECT_TRUE(settings.bCombineAllPagesIntoExcelSheet);
    EXPECT_EQ(settings.iImageFormatType, 4);
    EXPECT_FALSE(settings.bNoBookCover);
    EXPECT_EQ(settings.sBookCoverFilePath, QStringLiteral("/covers/front.png"));
    EXPECT_TRUE(settings.bIgnoreImages);
    // The watermark text was never edited, so its default is what gets stored.
    EXPECT_EQ(settings.sWatermarkText, QStringLiteral("Veldar WATERMARK"));
}

} // namespace
