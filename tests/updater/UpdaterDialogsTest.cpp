// Both updater windows in every language: every text translated and shown in full; and the
// installation window's way out after a failed installation.
// With VELDAR_SCREENSHOT_DIR set, the windows are saved there as pictures.
#include "UpdateFixture.h"

#include "tests/app/DialogAnswerer.h"

#include "updater/MCsConfirmUpdate.h"
#include "updater/MCsUpdateInfo.h"
#include "updater/UpdaterResources.h"

#include "platform/Registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>

using namespace veldar;
using veldar::test::DialogAnswerer;

namespace {

/// A before-install program in `appDir` that ends with 5, and the manifest text that runs it.
QString failingBeforeInstallProgram(const QString& appDir)
{
    // The script is written into the program folder, so the manifest can name it through
    // [APP_DIR].
    QFile program(appDir + QStringLiteral("/check-running"));
    EXPECT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\nexit 5\n");
    // The owner-execute permission lets the installation run the script directly; the QFile
    // closes, and so flushes, when the function returns.
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The returned element is meant to be passed as the extra argument of manifestFor(), which
    // places it after the file list.
    return QStringLiteral("<BeforeInstallRun><app><LocalAppPath>[APP_DIR]\\check-running"
                          "</LocalAppPath><platform>mix</platform></app></BeforeInstallRun>");
}

/// Every (context, source text) of the English reference translation.
QList<QPair<QString, QString>> referenceTexts()
{
    // The English .ts file is the reference list: every text that any language must translate.
    QFile file(QString::fromUtf8(VELDAR_UPDATER_TRANSLATIONS "/ostraupdater_en.ts"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QPair<QString, QString>> texts;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // In a .ts file each context's name element comes before its message elements, so each
        // source is paired with the last name read.
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            texts.append({context, xml.readElementText()});
    }
    // A parse error could end the loop early with a short list; this check and the size checks in
    // the tests make that visible.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

/// The C string literals of `literals` ("a" "b" → ab), with their escapes read.
QString joinedLiterals(const QString& literals)
{
    // A literal is a double quote, then any run of non-quote non-backslash characters or backslash
    // pairs, then a double quote. This lets an escaped quote stay inside a literal.
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QString text;
    // Adjacent literals are joined the way the C compiler joins them, so `"a\n" "b"` becomes
    // `a\nb` before its escapes are read.
    for (auto it = literal.globalMatch(literals); it.hasNext();)
        text += it.next().captured(1);
    // Only the newline, quote and backslash escapes are turned into characters; with the example
    // above the result is "a", a line break, then "b".
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"))
        .replace(QLatin1String("\\\""), QLatin1String("\""))
        .replace(QLatin1String("\\\\"), QLatin1String("\\"));
}

/// Every (context, source text) that the updater's sources translate: the calls that name
/// their context, and those of a file's own `translate(text)` that names it once.
QSet<QPair<QString, QString>> translatedInSources()
{
    // One or more adjacent string literals, with white space between them, captured as a whole.
    static const QString literals = QStringLiteral(R"re(((?:"(?:[^"\\]|\\.)*"\s*)+))re");
    // Matches translate("Context", "text" ...), including QCoreApplication::translate calls, and
    // captures the context word and the literal run. A non-literal second argument does not match.
    static const QRegularExpression named(
        QStringLiteral(R"re(translate\(\s*"(\w+)"\s*,\s*)re") + literals);
    // Finds a file-local one-argument translate() that forwards to QCoreApplication::translate
    // with a fixed context, and captures that context.
    static const QRegularExpression wrapper(
        QStringLiteral(R"re(QString translate\(const char\* text\)\s*\{\s*return )re"
                       R"re(QCoreApplication::translate\("(\w+)", text\))re"));
    // Matches one-argument translate("text") calls: the look-behind skips Class::translate and
    // longer names ending in translate. The closing parenthesis must follow the literals directly,
    // so two-argument calls are not matched here.
    static const QRegularExpression wrapped(QStringLiteral(R"re((?<![:\w])translate\(\s*)re") +
                                            literals + QStringLiteral(R"re(\))re"));
    QSet<QPair<QString, QString>> texts;
    QDirIterator files(QStringLiteral(VELDAR_UPDATER_SOURCES), {QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString source = QString::fromUtf8(file.readAll());
        for (auto it = named.globalMatch(source); it.hasNext();) {
            const auto match = it.next();
            texts.insert({match.captured(1), joinedLiterals(match.captured(2))});
        }
        // Only the first wrapper in a file is read, and its context is given to every one-argument
        // call in that file.
        const auto own = wrapper.match(source);
        // Files without such a wrapper have no one-argument calls to attribute, so they are
        // skipped after the named calls are collected.
        if (!own.hasMatch()) continue;
        for (auto it = wrapped.globalMatch(source); it.hasNext();)
            texts.insert({own.captured(1), joinedLiterals(it.next().captured(1))});
    }
    // A set is used because the same text is often translated in several places.
    return texts;
}

class UpdaterDialogsTest : public UpdateFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        // The .qm files are loaded from Qt resources, so the resources must be registered before
        // the load below.
        ensureUpdaterResources();
        language_ = QLatin1String(GetParam());
        // For "fr" this loads ":/ostraupdater_fr.qm"; the English run loads an English file too,
        // so it also fails when a text is missing.
        ASSERT_TRUE(translator_.load(QStringLiteral(":/ostraupdater_%1.qm").arg(language_)));
        // Installing the translator makes every translate() call in the dialogs use this language
        // for the rest of the test.
        QCoreApplication::installTranslator(&translator_);
    }
    // Removed before translator_ is destroyed, so the next language's run does not inherit this
    // one.
    void TearDown() override { QCoreApplication::removeTranslator(&translator_); }

    /// Lays `dialog` out as shown, checks that no text is cut, and saves its picture.
    void look(QWidget& dialog, const QString& name)
    {
        // The dialog is shown and events are processed so layouts run and the widgets get their
        // real sizes before being measured.
        dialog.show();
        QApplication::processEvents();
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisible()) continue;
            // A word-wrapped label can grow only downward, so its needed height at its current
            // width is compared with its height. Any other label is compared by its preferred
            // width.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().width();
            const int has = label->wordWrap() ? label->height() : label->width();
            EXPECT_LE(needed, has) << name.toStdString() << ": " << label->text().toStdString();
        }
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
        // Screenshots are optional. With the variable set, the French notification is saved as
        // "<folder>/MCsUpdateInfo_fr.png".
        const QString folder = qEnvironmentVariable("VELDAR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            dialog.grab().save(QStringLiteral("%1/%2_%3.png").arg(folder, name, language_));
    }

    /// A word of the release notes in the window's language.
    QString notesWord() const
    {
        // Each word appears in that language's notes in the manifest of
        // UpdateNotificationShowsEveryTextInFull. Chinese notes sit under the "cn" key, which the
        // dialog is given for "zh".
        if (language_ == QLatin1String("zh")) return QStringLiteral("更快");
        if (language_ == QLatin1String("fr")) return QStringLiteral("rapide");
        if (language_ == QLatin1String("jp")) return QStringLiteral("高速化");
        return QStringLiteral("Faster");
    }

    QString language_;
    QTranslator translator_;
};

TEST_P(UpdaterDialogsTest, EveryTextHasATranslation)
{
    const QList<QPair<QString, QString>> texts = referenceTexts();
    // A floor on the count keeps the test from passing when the reference file is missing or fails
    // to parse.
    ASSERT_GT(texts.size(), 40);
    for (const auto& [context, source] : texts)
        EXPECT_FALSE(translator_.translate(context.toUtf8(), source.toUtf8()).isEmpty())
            << context.toStdString() << ": " << source.toStdString();
}

// A message added to the code but not to the reference would stay English in every language.
TEST(UpdaterTranslations, TheReferenceListsEveryTextTheSourcesTranslate)
{
    const QList<QPair<QString, QString>> reference = referenceTexts();
    const QSet<QPair<QString, QString>> listed(reference.begin(), reference.end());
    const QSet<QPair<QString, QString>> used = translatedInSources();
    // The floor keeps an empty regex scan, for example after the source folder moves, from passing
    // with nothing checked.
    ASSERT_GT(used.size(), 30);
    for (const auto& [context, source] : used)
        EXPECT_TRUE(listed.contains({context, source}))
            << context.toStdString() << ": " << source.toStdString();
}

TEST_P(UpdaterDialogsTest, UpdateNotificationShowsEveryTextInFull)
{
    // The extra elements come after the header's CanIgnore true, and the test below expects the
    // window to act on this later false. 31457280 bytes is 30 × 1024 × 1024, which the window must
    // show as 30 MB.
    stage(manifestFor({{QStringLiteral("Veldar"), "new"}},
                      QStringLiteral("https://updates.example.com"),
                      QStringLiteral("<CanIgnore>false</CanIgnore><totalZipFileSize>31457280"
                                     "</totalZipFileSize><UpdateInfo><en>- Faster Word output\n"
                                     "- Tables keep their borders</en><cn>- 更快的 Word 输出\n"
                                     "- 表格保留边框</cn><fr>- Sortie Word plus rapide\n"
                                     "- Les tableaux gardent leurs bordures</fr><jp>- Word "
                                     "出力の高速化\n- 表の罫線を保持</jp></UpdateInfo>")));
    // The release notes of Chinese are keyed "cn", as the converter names the language.
    MCsUpdateInfo dialog(folders(),
                         language_ == QLatin1String("zh") ? QStringLiteral("cn") : language_);
    // The window is measured only after its manifest has loaded, so its texts are the ones a user
    // would see.
    ASSERT_EQ(dialog.load(false, {}, true), MCsUpdateInfo::kLoaded);
    look(dialog, QStringLiteral("MCsUpdateInfo"));

    const bool english = language_ == QLatin1String("en");
    // Only English keeps the English title; any other language whose title stays English has a
    // missing translation.
    EXPECT_EQ(dialog.windowTitle() == QLatin1String("Update Notification"), english);
    // With the update not ignorable, the ignore button is disabled and the label that explains why
    // is shown.
    EXPECT_FALSE(dialog.findChild<QAbstractButton*>(QStringLiteral("m_ignore"))->isEnabled());
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("m_cannotIgnore"))->isVisible());
    const QString notes =
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("m_newfeatures"))->toPlainText();
    EXPECT_TRUE(notes.contains(notesWord())) << notes.toStdString();
    // French writes megabytes "Mo", with a space that does not break.
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("m_totalDownloadZipSize"))
                    ->text()
                    .contains(language_ == QLatin1String("fr") ? QStringLiteral("30\u00a0Mo")
                                                               : QStringLiteral("30 MB")));
    // The window carries no context-help button and stays above other windows.
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_P(UpdaterDialogsTest, InstallationWindowShowsEveryTextInFull)
{
    // An empty file list is enough to reach the prepared state, which is all these layout checks
    // need.
    stage(manifestFor({}, QStringLiteral("https://updates.example.com")));
    // The registry is declared before the dialogs, so it is destroyed after them.
    const std::unique_ptr<Registry> registry = Registry::createForPlatform();
    MCsConfirmUpdate dialog(UpdateManifest(), false, *registry);
    ASSERT_EQ(dialog.prepare(folders()), MCsConfirmUpdate::kPrepared);
    look(dialog, QStringLiteral("MCsConfirmUpdate"));
    // The finished state changes the window's texts, so it is laid out and checked a second time.
    dialog.onFinished();
    look(dialog, QStringLiteral("MCsConfirmUpdate_finished"));
    EXPECT_EQ(dialog.windowTitle() == QLatin1String("Update confirm"),
              language_ == QLatin1String("en"));

    // Restaging replaces the manifest, so this second window runs the failing before-install
    // program.
    stage(manifestFor({}, QStringLiteral("https://updates.example.com"),
                      failingBeforeInstallProgram(appDir())));
    MCsConfirmUpdate failed(UpdateManifest(), false, *registry);
    ASSERT_EQ(failed.prepare(folders()), MCsConfirmUpdate::kPrepared);
    DialogAnswerer answers;
    // Exactly one message box is expected from the failure; it is answered with OK.
    answers.then(DialogAnswerer::ok());
    failed.show();
    failed.run();
    look(failed, QStringLiteral("MCsConfirmUpdate_failed"));
    // No answer left unused means the failure box really appeared.
    EXPECT_EQ(answers.pending(), 0);
}

// Each test of this suite runs once for each of the four languages.
INSTANTIATE_TEST_SUITE_P(Languages, UpdaterDialogsTest, ::testing::Values("en", "zh", "fr", "jp"));

class InstallationWindowTest : public UpdateFixture
{
};

/// An installation that does not complete leaves Next disabled and Cancel enabled, and
/// Cancel closes the window; a complete one ends through Next alone.
TEST_F(InstallationWindowTest, CanAlwaysBeClosed)
{
    // The table's values are built when it is declared, so the failing program is written into
    // appDir() before either case runs. The complete case's manifest does not name it.
    const struct
    {
        const char* name;
        QList<TestFile> files;
        QString extra;
        QList<DialogAnswerer::Answer> answers; ///< for the message boxes, in order
        QString firstText;                     ///< what the first one says
        bool complete;
    } cases[] = {
        {"before-install program fails",
         {},
         failingBeforeInstallProgram(appDir()),
         {DialogAnswerer::ok()},
         "Update pre-run failed! code=5!",
         false},
        {"complete", {}, QString(), {}, QString(), true},
    };
    const std::unique_ptr<Registry> registry = Registry::createForPlatform();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case stages its own manifest over the previous one before a new window is built.
        stage(manifestFor(c.files, QStringLiteral("https://updates.example.com"), c.extra));
        MCsConfirmUpdate dialog(UpdateManifest(), false, *registry);
        ASSERT_EQ(dialog.prepare(folders()), MCsConfirmUpdate::kPrepared);
        DialogAnswerer answers;
        for (const DialogAnswerer::Answer& answer : c.answers)
            answers.then(answer);
        dialog.show();
        dialog.run();
        // The first message box text tells which failure the window met; the complete case expects
        // no box at all.
        EXPECT_EQ(answers.seen().isEmpty() ? QString() : answers.seen().first().text,
                  c.firstText);

        auto* next = dialog.findChild<QAbstractButton*>(QStringLiteral("m_next"));
        auto* cancel = dialog.findChild<QAbstractButton*>(QStringLiteral("m_quit"));
        // A failed installation must not offer Next, and a complete one must not offer Cancel.
        EXPECT_EQ(next->isEnabled(), c.complete);
        EXPECT_EQ(cancel->isEnabled(), !c.complete);
        cancel->click(); // a disabled button ignores the click
        // In the complete case Cancel is disabled, so the window stays open; otherwise Cancel
        // closes it.
        EXPECT_EQ(dialog.isVisible(), c.complete);
        if (!c.complete) {
            // Closing through Cancel must reject the window, so its caller sees the installation
            // as not done.
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
        }
    }
}

} // namespace
