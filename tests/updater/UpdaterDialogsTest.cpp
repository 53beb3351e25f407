// Both updater windows in English and Chinese: every text translated and shown in full.
// With VELDAR_SCREENSHOT_DIR set, the windows are saved there as pictures.
#include "UpdateFixture.h"

#include "updater/MCsConfirmUpdate.h"
#include "updater/MCsUpdateInfo.h"
#include "updater/UpdaterResources.h"

#include "platform/Registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTranslator>

using namespace veldar;

namespace {

class UpdaterDialogsTest : public UpdateFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        ensureUpdaterResources();
        language_ = QLatin1String(GetParam());
        ASSERT_TRUE(translator_.load(QStringLiteral(":/ostraupdater_%1.qm").arg(language_)));
        QCoreApplication::installTranslator(&translator_);
    }
    void TearDown() override { QCoreApplication::removeTranslator(&translator_); }

    /// Lays `dialog` out as shown, checks that no text is cut, and saves its picture.
    void look(QWidget& dialog, const QString& name)
    {
        dialog.show();
        QApplication::processEvents();
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisible()) continue;
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().width();
            const int has = label->wordWrap() ? label->height() : label->width();
            EXPECT_LE(needed, has) << name.toStdString() << ": " << label->text().toStdString();
        }
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
        const QString folder = qEnvironmentVariable("VELDAR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            dialog.grab().save(QStringLiteral("%1/%2_%3.png").arg(folder, name, language_));
    }

    QString language_;
    QTranslator translator_;
};

TEST_P(UpdaterDialogsTest, UpdateNotificationShowsEveryTextInFull)
{
    stage(manifestFor({{QStringLiteral("Veldar"), "new"}},
                      QStringLiteral("https://updates.example.com"),
                      QStringLiteral("<CanIgnore>false</CanIgnore><totalZipFileSize>31457280"
                                     "</totalZipFileSize><UpdateInfo><en>- Faster Word output\n"
                                     "- Tables keep their borders</en><cn>- 更快的 Word 输出\n"
                                     "- 表格保留边框</cn></UpdateInfo>")));
    // The release notes of Chinese are keyed "cn", as the converter names the language.
    MCsUpdateInfo dialog(folders(),
                         language_ == QLatin1String("en") ? language_ : QStringLiteral("cn"));
    ASSERT_EQ(dialog.load(false, {}, true), MCsUpdateInfo::kLoaded);
    look(dialog, QStringLiteral("MCsUpdateInfo"));

    const bool english = language_ == QLatin1String("en");
    EXPECT_EQ(dialog.windowTitle() == QLatin1String("Update Notification"), english);
    EXPECT_FALSE(dialog.findChild<QAbstractButton*>(QStringLiteral("m_ignore"))->isEnabled());
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("m_cannotIgnore"))->isVisible());
    EXPECT_TRUE(dialog.findChild<QPlainTextEdit*>(QStringLiteral("m_newfeatures"))
                    ->toPlainText()
                    .contains(english ? QStringLiteral("Faster") : QStringLiteral("更快")));
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("m_totalDownloadZipSize"))
                    ->text()
                    .contains(QLatin1String("30 MB")));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_P(UpdaterDialogsTest, InstallationWindowShowsEveryTextInFull)
{
    stage(manifestFor({}, QStringLiteral("https://updates.example.com")));
    const std::unique_ptr<Registry> registry = Registry::createForPlatform();
    MCsConfirmUpdate dialog(UpdateManifest(), false, *registry);
    ASSERT_EQ(dialog.prepare(folders()), MCsConfirmUpdate::kPrepared);
    look(dialog, QStringLiteral("MCsConfirmUpdate"));
    dialog.onFinished();
    look(dialog, QStringLiteral("MCsConfirmUpdate_finished"));
    EXPECT_EQ(dialog.windowTitle() == QLatin1String("Update confirm"),
              language_ == QLatin1String("en"));
}

INSTANTIATE_TEST_SUITE_P(Languages, UpdaterDialogsTest, ::testing::Values("en", "zh"));

} // namespace
