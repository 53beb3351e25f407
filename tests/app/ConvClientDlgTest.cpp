/*
 * Drives the main conversion window end to end under gtest: each test adjusts the fixture's
 * settings, opens a ConvClientDlg, adds files through its job list, queues one answer per modal
 * box in a DialogAnswerer, presses Convert and waits, then checks the row statuses, the boxes seen
 * and the files left in the output folder. SlowTarget and QuickTarget stand in for the engine's
 * writers through setTargetFactory, so timing and success can be controlled. Settings must be
 * changed before open(), which builds the window from them. Answers are used in the order queued.
 * seen() keeps every box since the test began, so its indices count across several convert()
 * calls.
 */
#include "tests/app/DialogAnswerer.h"

#include "app/joblist/ItemTableView.h"
#include "app/joblist/JobListText.h"
#include "app/joblist/JobTableModel.h"
#include "app/options/OcrLanguageChoice.h"
#include "app/settings/EnvConfig.h"
#include "app/startup/UiTranslation.h"
#include "app/window/ConvClientDlg.h"
#include "app/window/MessageBoxes.h"
#include "engine/JobContext.h"
#include "engine/JobControl.h"
#include "engine/OutputTarget.h"
#include "targets/FormatRegistry.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/TextPicture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace veldar;

namespace {

using veldar::test::DialogAnswerer;

// Upper bound for waitFor: a condition still false after 60 000 ms fails the test.
constexpr int kTimeoutMs = 60000;

// Titles are compared whole with EXPECT_EQ, trailing spaces included, so the count of spaces must
// match the window's titles exactly.
const QString kNoticeTitle = QStringLiteral("Note!") + QString(65, QLatin1Char(' '));
const QString kQuestionTitle = QStringLiteral("Note!") + QString(53, QLatin1Char(' '));
const QString kWarningTitle = QStringLiteral("Warning!") + QString(65, QLatin1Char(' '));

// A writer that takes its time over every page until stopped, then writes a small file.
class SlowTarget : public veldar::OutputTarget
{
public:
    // The context is held by reference, so it must outlive this target; the factory lambdas pass
    // the engine's own context.
    explicit SlowTarget(veldar::JobContext& context) : context_(context) {}

    static constexpr int kSteps = 1000;
    static constexpr int kStepMs = 10;

    // Accepts every job without looking at it; all the work happens in convertPage and end.
    bool begin(const veldar::ConvFileInfo&, const veldar::ConvOptions&, int) override
    {
        return true;
    }
    // Checks cancelled() before each 10 ms step, so a Stop ends the page within about one step.
    // Progress goes out as i / 1000, e.g. 0.25 after 250 steps. It returns true even after a
    // cancel; what the row then shows is left to the caller.
    bool convertPage(const veldar::ConvFileInfo&, int, int, const veldar::ConvOptions&) override
    {
        veldar::JobControl& control = context_.control();
        for (int i = 0; i < kSteps && !control.cancelled(); ++i) {
            control.progressInPage(float(i) / kSteps);
            QThread::msleep(kStepMs);
        }
        return true;
    }
    // Succeeds only if the file opens and all four bytes are written, so the queue sees an output
    // on disk for a finished job.
    bool end(const veldar::ConvFileInfo& job) override
    {
        QFile out(job.outputPath);
        return out.open(QIODevice::WriteOnly) && out.write("done") == 4;
    }

private:
    veldar::JobContext& context_;
};

// A writer that succeeds at once, for formats this build does not write yet.
class QuickTarget : public SlowTarget
{
public:
    using SlowTarget::SlowTarget;
    bool convertPage(const veldar::ConvFileInfo&, int, int, const veldar::ConvOptions&) override
    {
        return true;
    }
};

// Shared fixture. The window writes its choices back into `settings`, and later checks read them
// there, so the window and the tests share one EnvConfig.
class ConvClientDlgTest : public ::testing::Test
{
protected:
    // Stored format code 64 opens on "txt" (see the code table in the format-bar test).
    // bDstFolderType false selects the custom folder, which is `out`. Every office flag starts
    // true; tests that need a different set reset `office` before open().
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        settings.iSelectedFormat = 64;
        settings.bDstFolderType = false;
        settings.sDstFolderPath = out;
        settings.office = {true, true, true, true, true, true};
    }

    // Assigning to the unique_ptr destroys any earlier window, so a test may call open() again
    // with new settings. The URL opener only records each URL and reports success, so no browser
    // or file manager starts.
    void open(UiTranslation* translation = nullptr)
    {
        window = std::make_unique<ConvClientDlg>(settings, translation);
        window->setUrlOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
        window->show();
    }

    // Creates missing parent folders first, so relative names such as "x/report.pdf" work. Every
    // file has one page with the text "Some text". A password makes a locked file, as the
    // locked.pdf cases need.
    QString pdf(const QString& relative, const std::string& password = {})
    {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        veldar::test::PdfBuilder()
            .page("BT /Helv 12 Tf 72 720 Td (Some text) Tj ET")
            .save(path.toStdString(), password);
        return path;
    }

    /// Adds files as the add-files dialog does and waits until their rows show.
    void add(const QStringList& paths)
    {
        // Loading is asynchronous: addPaths returns at once and the loader fills the rows.
        // processEvents lets queued updates reach the model before the caller reads rows.
        window->jobs().addPaths(paths);
        waitFor([this] { return !window->loader().isBusy(); });
        QCoreApplication::processEvents();
    }

    // Polls every 10 ms and lets the event loop run in between. The final ASSERT only ends this
    // helper, so a timed-out test goes on and fails at its next check.
    void waitFor(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < kTimeoutMs)
            QTest::qWait(10);
        ASSERT_TRUE(done()) << "timed out";
    }

    // Finds by object name anywhere under the window; returns null if no such button exists.
    QPushButton* button(const char* name) const
    {
        return window->findChild<QPushButton*>(QLatin1String(name));
    }

    /// Presses Convert and waits until the queue is over (or never started).
    void convert()
    {
        // Both flags must be false: a start that is turned down at a question never runs the
        // runner, so the wait also ends at once in that case.
        button("btnConvert")->click();
        waitFor([this] { return !window->converting() && !window->runner().isRunning(); });
        QTest::qWait(50); // the last box may still be closing
    }

    QString header(int column) const
    {
        // Header text of the job table model, read after a retranslation.
        return window->jobs().model().headerData(column, Qt::Horizontal).toString();
    }

    QString status(int row) const
    {
        // Display text of the status cell: the output name after success, a word such as
        // "Skipped", an empty string before any run, or a progress number while running.
        return window->jobs().model().index(row, JobTableModel::ColStatus).data().toString();
    }

    // Files only, sorted by name, so folders such as an HTML site are ignored.
    QStringList outputs() const { return QDir(out).entryList(QDir::Files, QDir::Name); }

    // Temporary root for inputs and the output folder; removed when the fixture is destroyed.
    QTemporaryDir dir;
    QString out;
    EnvConfig settings;
    // Answers each modal box the window shows and records its class, title and text in seen().
    DialogAnswerer answers;
    std::unique_ptr<ConvClientDlg> window;
    // URLs the window asked to open, in order.
    QList<QUrl> opened;
};

// The middle file is locked. Cancel in its password prompt skips only that job; the other two
// convert and the summary counts 3 in total.
TEST_F(ConvClientDlgTest, LockedFileWithPromptCancelledIsSkipped)
{
    open();
    add({pdf(QStringLiteral("a.pdf")), pdf(QStringLiteral("locked.pdf"), "secret"),
         pdf(QStringLiteral("c.pdf"))});
    ASSERT_EQ(window->jobs().model().rowCount(), 3);
    // First answer for the password prompt, second for the summary box.
    answers.then(DialogAnswerer::click("btnCancel")).then(DialogAnswerer::ok());
    convert();

    EXPECT_EQ(status(0), QStringLiteral("a.txt"));
    EXPECT_EQ(status(1), QStringLiteral("Skipped"));
    EXPECT_EQ(status(2), QStringLiteral("c.txt"));
    ASSERT_EQ(answers.seen().size(), 2);
    EXPECT_EQ(answers.seen()[0].className, QStringLiteral("veldar::PasswordDlg"));
    EXPECT_EQ(answers.seen()[1].title, kNoticeTitle);
    EXPECT_EQ(answers.seen()[1].text,
              QStringLiteral("Conversion Finished. Total = 3, Successed = 2, Skipped = 1."));
    EXPECT_EQ(outputs(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.txt")}));
    EXPECT_EQ(button("btnConvert")->text(), QStringLiteral("Convert"));
    EXPECT_TRUE(button("btnAddFiles")->isEnabled());
}

TEST_F(ConvClientDlgTest, StopDuringTheFirstJobShowsNoSummary)
{
    open();
    // Each page now runs for seconds, so the first job is still busy when Stop is pressed.
    window->runner().engine().setTargetFactory(
        [](const veldar::FormatKey&, veldar::JobContext& c) { return std::make_unique<SlowTarget>(c); });
    add({pdf(QStringLiteral("1.pdf")), pdf(QStringLiteral("2.pdf")), pdf(QStringLiteral("3.pdf"))});
    button("btnConvert")->click();
    // click() starts the queue synchronously enough that converting() is already true.
    ASSERT_TRUE(window->converting());
    EXPECT_EQ(button("btnConvert")->text(), QStringLiteral("Stop"));
    EXPECT_FALSE(button("btnAddFiles")->isEnabled());
    EXPECT_EQ(status(1), QStringLiteral("Waiting"));
    // The running row shows its progress as a number the delegate draws as a bar.
    waitFor([this] { return status(0).toInt() >= 1; });

    button("btnConvert")->click(); // Stop: returns once the job has ended
    EXPECT_EQ(status(0), QStringLiteral("Has Stopped"));
    EXPECT_EQ(status(1), QString());
    EXPECT_EQ(status(2), QString());
    // Gives a late summary time to appear before checking that none did.
    QTest::qWait(300);
    EXPECT_TRUE(answers.seen().isEmpty()) << "no summary after a stop";
    EXPECT_FALSE(window->converting());
    EXPECT_EQ(button("btnConvert")->text(), QStringLiteral("Convert"));
    EXPECT_TRUE(button("btnConvert")->isEnabled());
    EXPECT_TRUE(button("btnAddFiles")->isEnabled());
    EXPECT_TRUE(outputs().isEmpty()) << "a stopped job leaves no output";
}

// A file handed over while converting must wait; it joins the list only after the queue ends, here
// after Stop.
TEST_F(ConvClientDlgTest, FilesOpenedDuringAConversionAreAddedWhenItEnds)
{
    open();
    window->runner().engine().setTargetFactory(
        [](const veldar::FormatKey&, veldar::JobContext& c) { return std::make_unique<SlowTarget>(c); });
    add({pdf(QStringLiteral("1.pdf"))});
    button("btnConvert")->click();
    ASSERT_TRUE(window->converting());
    window->openFiles({pdf(QStringLiteral("2.pdf"))});
    QTest::qWait(200);
    EXPECT_EQ(window->jobs().model().rowCount(), 1) << "nothing is loaded while converting";
    button("btnConvert")->click(); // Stop
    waitFor([this] { return window->jobs().model().rowCount() == 2; });
    EXPECT_EQ(window->jobs().model().rowCount(), 2);
}

// Four runs. Run 2 answers No to the repeat question, so only c converts (Total = 1). Run 3 has
// nothing left to convert, so No starts nothing and only that question is seen (4 boxes). Run 4
// answers Yes: all three convert again, and a.txt already exists, so row 0 becomes "a (1).txt".
TEST_F(ConvClientDlgTest, ReconvertQuestionIsAskedOnceAndNoKeepsConvertedRows)
{
    open();
    add({pdf(QStringLiteral("a.pdf")), pdf(QStringLiteral("b.pdf"))});
    answers.then(DialogAnswerer::ok());
    convert();
    add({pdf(QStringLiteral("c.pdf"))});

    // Answers for run 2: No to the repeat question, Ok to the summary.
    answers.then(DialogAnswerer::no()).then(DialogAnswerer::ok());
    convert();
    ASSERT_EQ(answers.seen().size(), 3);
    EXPECT_EQ(answers.seen()[1].title, kQuestionTitle);
    EXPECT_EQ(answers.seen()[1].text,
              QStringLiteral("Some files have already been converted successfully. Do you want "
                             "to convert them again?"));
    EXPECT_EQ(answers.seen()[2].text,
              QStringLiteral("Conversion Finished. Total = 1, Successed = 1."));
    EXPECT_EQ(outputs(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                      QStringLiteral("c.txt")}))
        << "the kept rows are not converted again";

    // Only one answer queued: with every row converted, a No ends the start before any summary.
    answers.then(DialogAnswerer::no());
    convert();
    EXPECT_EQ(answers.seen().size(), 4) << "everything is converted: the answer No starts nothing";
    EXPECT_EQ(status(0), QStringLiteral("a.txt"));

    answers.then(DialogAnswerer::yes()).then(DialogAnswerer::ok());
    convert();
    ASSERT_EQ(answers.seen().size(), 6);
    EXPECT_EQ(answers.seen()[5].text,
              QStringLiteral("Conversion Finished. Total = 3, Successed = 3."));
    EXPECT_EQ(status(0), QStringLiteral("a (1).txt"));
}

// Both inputs map to the same output name in one folder; the second gets " (1)". In the sorted
// listing "report (1).txt" comes first because a space sorts before '.'.
TEST_F(ConvClientDlgTest, SameNamesFromTwoFoldersGetNumbered)
{
    open();
    add({pdf(QStringLiteral("x/report.pdf")), pdf(QStringLiteral("y/report.pdf"))});
    answers.then(DialogAnswerer::ok());
    convert();
    EXPECT_EQ(outputs(),
              (QStringList{QStringLiteral("report (1).txt"), QStringLiteral("report.txt")}));
    EXPECT_EQ(status(0), QStringLiteral("report.txt"));
    EXPECT_EQ(status(1), QStringLiteral("report (1).txt"));
}

// A plain file named "plain" makes "plain/out" impossible to create, so the check fails before any
// job starts and the only box is the warning.
TEST_F(ConvClientDlgTest, UnwritableCustomFolderStopsTheStart)
{
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Below a file nothing can be created, whoever runs the test.
    settings.sDstFolderPath = dir.filePath(QStringLiteral("plain/out"));
    open();
    add({pdf(QStringLiteral("a.pdf"))});
    convert();
    ASSERT_EQ(answers.seen().size(), 1);
    EXPECT_EQ(answers.seen()[0].title, kWarningTitle);
    EXPECT_EQ(answers.seen()[0].text,
              QStringLiteral("You are not allowed to write it into that output folder."));
    EXPECT_EQ(status(0), QString());
    EXPECT_EQ(window->jobs().lists().working[0].status, 1);
}

// The output folder is two levels deep and does not exist yet. No leaves the disk untouched and
// the rows empty; Yes creates both levels and the queue runs.
TEST_F(ConvClientDlgTest, MissingOutputFolderIsAskedForBeforeConverting)
{
    const QString fresh = dir.filePath(QStringLiteral("new/deeper"));
    settings.sDstFolderPath = fresh;
    open();
    add({pdf(QStringLiteral("a.pdf")), pdf(QStringLiteral("b.pdf"))});

    answers.then(DialogAnswerer::no());
    convert();
    ASSERT_EQ(answers.seen().size(), 1) << "No: nothing starts, nothing more is said";
    EXPECT_EQ(answers.seen()[0].text,
              QStringLiteral("The specified path does not exist. Do you want to create it?"));
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(status(0), QString());
    EXPECT_EQ(status(1), QString());
    EXPECT_TRUE(button("btnConvert")->isEnabled());

    answers.then(DialogAnswerer::yes()).then(DialogAnswerer::ok());
    convert();
    ASSERT_EQ(answers.seen().size(), 3) << "Yes: the folder is made and the queue goes on";
    EXPECT_EQ(answers.seen()[2].text,
              QStringLiteral("Conversion Finished. Total = 2, Successed = 2."));
    EXPECT_TRUE(QFileInfo::exists(fresh + QStringLiteral("/a.txt")));
    EXPECT_TRUE(QFileInfo::exists(fresh + QStringLiteral("/b.txt")));
}

TEST_F(ConvClientDlgTest, WrongPasswordsAreToldInThePromptAndTheJobIsSkipped)
{
    open();
    add({pdf(QStringLiteral("a.pdf"))});
    answers.then(DialogAnswerer::ok());
    // The finished first run also makes the later Convert ask the repeat question, which is
    // answered No below.
    convert(); // the runner now holds the result of a finished job
    add({pdf(QStringLiteral("locked.pdf"), "secret")});
    ASSERT_EQ(window->jobs().model().rowCount(), 2);

    // Types each password and presses Ok, noting whether the prompt said it was wrong; the
    // prompt first stays open over several ticks of the queue's timer, as a person's would.
    QList<bool> toldWrong;
    // Returns a handler that types "wrong" up to `times` times and records, after each try while
    // the prompt is still open, whether the wrong-password label shows. If the prompt is still
    // open after the last try, it presses Cancel.
    auto typeWrong = [&toldWrong](int times) {
        return [&toldWrong, times](QWidget* prompt) {
            QTest::qWait(3 * ConversionQueue::kPollIntervalMs);
            // QPointer becomes null if the prompt is deleted after a click, so the checks below
            // never touch a destroyed widget.
            QPointer<QWidget> open(prompt);
            for (int i = 0; i < times && open && prompt->isVisible(); ++i) {
                prompt->findChild<QLineEdit*>(QStringLiteral("linePassword"))
                    ->setText(QStringLiteral("wrong"));
                prompt->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
                if (open && prompt->isVisible())
                    toldWrong << prompt->findChild<QLabel*>(QStringLiteral("_wrongPassword"))
                                     ->isVisible();
            }
            if (open && prompt->isVisible())
                prompt->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        };
    };

    // The row's lock: one wrong password, then Cancel.
    answers.then(typeWrong(1));
    // Clicking the item cell of a locked row opens its password prompt outside any conversion.
    auto* view = window->findChild<ItemTableView*>();
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(
        view->viewport(), Qt::LeftButton, {},
        view->visualRect(window->jobs().model().index(1, JobTableModel::ColItem)).center());
    // One wrong try was reported in the prompt, and Cancel left the row still locked.
    EXPECT_EQ(toldWrong, QList<bool>{true});
    EXPECT_TRUE(window->jobs().needsPassword(1));

    // Convert: keep a.txt; three wrong passwords close the prompt and the job is skipped.
    toldWrong.clear();
    // Boxes in order: No to the repeat question, the password prompt with three wrong tries, Ok to
    // the summary. With the first run's summary and the lock prompt that makes five in seen().
    answers.then(DialogAnswerer::no()).then(typeWrong(3)).then(DialogAnswerer::ok());
    convert();
    // Only two tries leave the prompt open to read its label; the third closes it and skips the
    // job.
    EXPECT_EQ(toldWrong, (QList<bool>{true, true})) << "the third closes the prompt";
    ASSERT_EQ(answers.seen().size(), 5);
    EXPECT_EQ(answers.seen()[3].className, QStringLiteral("veldar::PasswordDlg"));
    EXPECT_EQ(answers.seen()[4].text,
              QStringLiteral("Conversion Finished. Total = 1, Skipped = 1."));
    EXPECT_EQ(status(0), QStringLiteral("a.txt"));
    EXPECT_EQ(status(1), QStringLiteral("Skipped"));
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("a.txt")});
    // Every queued answer was used, so no box was missed or left unasked.
    EXPECT_EQ(answers.pending(), 0);
}

TEST_F(ConvClientDlgTest, EachFileThatCannotBeOpenedSaysWhy)
{
    // Writes raw bytes under a .pdf name, so each case differs only in content.
    auto file = [this](const QString& name, const QByteArray& content) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    };
    struct Case
    {
        QString path;
        QString status;
    };
    const QString gone = pdf(QStringLiteral("gone.pdf"));
    // One case per failure: no PDF header at all, zero bytes, a header followed by garbage, and a
    // valid file deleted after adding.
    const Case cases[] = {
        {file(QStringLiteral("notes.pdf"), "Just some notes, no PDF at all.\n"),
         QStringLiteral("Not a PDF File")},
        {file(QStringLiteral("empty.pdf"), {}), QStringLiteral("Empty File")},
        {file(QStringLiteral("broken.pdf"), "%PDF-1.4 this is not a document"),
         QStringLiteral("Damaged File")},
        {gone, QStringLiteral("File Not Exist")},
    };
    open();
    QStringList paths;
    for (const Case& c : cases)
        paths << c.path;
    add(paths);
    // Deleted after the rows exist, so adding succeeded and only the conversion finds it gone.
    ASSERT_TRUE(QFile::remove(gone));
    answers.then(DialogAnswerer::ok());
    convert();
    // Rows keep the order the paths were added, so row i matches cases[i]. Each failed row also
    // carries a non-empty tooltip.
    for (int row = 0; row < int(std::size(cases)); ++row) {
        EXPECT_EQ(status(row), cases[row].status) << row;
        EXPECT_FALSE(window->jobs()
                         .model()
                         .index(row, JobTableModel::ColStatus)
                         .data(Qt::ToolTipRole)
                         .toString()
                         .isEmpty());
    }
    ASSERT_EQ(answers.seen().size(), 1);
    EXPECT_EQ(answers.seen()[0].text,
              QStringLiteral("Conversion Finished. Total = 4, Failed = 4."));
}

// The file has one page, so "2" is well formed but out of range, while "abc" and "1-" are not
// selections at all. Each attempt shows one warning, resets the row to "All" and writes nothing.
TEST_F(ConvClientDlgTest, PageSelectionsThatAreNotOneSayTheFormExpected)
{
    open();
    add({pdf(QStringLiteral("a.pdf"))});
    auto* view = window->findChild<ItemTableView*>();
    view->selectRow(0);
    struct Case
    {
        QString text;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("abc"), QStringLiteral("\"abc\" is not a page selection. Type page numbers "
                                               "and ranges separated by commas, for example "
                                               "1,3,5-7.")},
        {QStringLiteral("1-"), QStringLiteral("\"1-\" is not a page selection. Type page numbers "
                                              "and ranges separated by commas, for example "
                                              "1,3,5-7.")},
        {QStringLiteral("2"), QStringLiteral("Selected page is out of range!")},
    };
    for (const Case& c : cases) {
        window->jobs().storeSelection(0, c.text);
        answers.then(DialogAnswerer::ok());
        convert();
        ASSERT_FALSE(answers.seen().isEmpty());
        // last() is used because the boxes of earlier attempts stay in seen().
        EXPECT_EQ(answers.seen().last().title, kWarningTitle);
        EXPECT_EQ(answers.seen().last().text, c.message);
        EXPECT_EQ(window->jobs().model().selectionText(0), QStringLiteral("All"));
    }
    EXPECT_TRUE(outputs().isEmpty());
}

TEST_F(ConvClientDlgTest, PicturesTheOcrReadsAreTakenAndOtherFilesSayWhy)
{
    // Code 128 opens on the OCR format, whose list takes pictures instead of PDFs.
    settings.iSelectedFormat = 128;
    open();
    QStringList pictures;
    // Extensions match regardless of case ("scan.TIFF") and both "tif" and "tiff" spellings are
    // taken.
    for (const char* name : {"fax.tif", "scan.TIFF", "chart.gif", "photo.jpeg"}) {
        // Adding reads no picture: the files need not hold one.
        const QString path = dir.filePath(QLatin1String(name));
        QFile(path).open(QIODevice::WriteOnly);
        pictures << path;
    }
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    QFile(notes).open(QIODevice::WriteOnly);
    // Answer for the box listing the rejected notes.txt.
    answers.then(DialogAnswerer::ok());
    window->openFiles(pictures + QStringList{notes}); // as a second start hands them over
    // openFiles loads asynchronously; only the four pictures become rows.
    waitFor([this] { return window->jobs().model().rowCount() == 4; });
    QTest::qWait(50);
    ASSERT_EQ(answers.seen().size(), 1);
    EXPECT_EQ(answers.seen()[0].text,
              QStringLiteral("These files were not added:\n") + notes +
                  QStringLiteral(": not a picture the OCR reads (PNG, JPG, BMP, GIF, TIFF)"));
    EXPECT_TRUE(JobListText::imageFilter().contains(QStringLiteral("*.tif")));
    EXPECT_TRUE(JobListText::imageFilter().contains(QStringLiteral("*.gif")));
}

// Codes 0, 3 and 256 are not one of the listed bits and fall back to docx, the first format.
TEST_F(ConvClientDlgTest, TheFormatBarShowsTheRegistryAndTheStoredChoiceKeepsItsCodes)
{
    // Stored settings hold the historic one-bit codes; anything else opens on the first format.
    const struct
    {
        unsigned stored;
        const char* format;
    } stored[] = {{1, "docx"}, {2, "xlsx"},  {4, "images"}, {8, "pptx"}, {16, "html"}, {32, "epub"},
                  {64, "txt"}, {128, "ocr"}, {0, "docx"},   {3, "docx"}, {256, "docx"}};
    for (const auto& c : stored) {
        settings.iSelectedFormat = c.stored;
        open();
        EXPECT_EQ(window->format().key, c.format) << c.stored;
        // Destroys this window before the next open() builds one from the next stored code.
        window.reset();
    }

    open();
    // The bar holds one tool button per registry format in registry order, then a spacer item.
    const QLayout* bar = window->findChild<QFrame*>(QStringLiteral("_formatBar"))->layout();
    const std::vector<OutputFormat>& formats = FormatRegistry::formats();
    ASSERT_EQ(bar->count(), int(formats.size()) + 1) << "a button per format, then the spacer";
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const OutputFormat& format = formats[i];
        auto* button = qobject_cast<QToolButton*>(bar->itemAt(int(i))->widget());
        ASSERT_NE(button, nullptr) << format.key.toStdString();
        EXPECT_EQ(button->objectName(), QLatin1String(format.button.objectName));
        EXPECT_FALSE(button->icon().isNull()) << format.key.toStdString();
        EXPECT_FALSE(button->toolTip().isEmpty()) << format.key.toStdString();
        // Clicking a button selects its format, stores its code in the shared settings and leaves
        // exactly that button checked.
        button->click();
        EXPECT_EQ(window->format().key, format.key);
        EXPECT_EQ(settings.iSelectedFormat, format.storedCode) << format.key.toStdString();
        for (int other = 0; other < int(formats.size()); ++other)
            EXPECT_EQ(qobject_cast<QToolButton*>(bar->itemAt(other)->widget())->isChecked(),
                      other == int(i));
    }
    auto tip = [this](const char* name) {
        return window->findChild<QToolButton*>(QLatin1String(name))->toolTip();
    };
    EXPECT_EQ(
        tip("btnEPUB"),
        QStringLiteral("Convert PDF to EPUB document. The output file format is EPUB.<br/><br/>"
                       "You can read the EPUB file in IPad/IPhone/Android/Surface with your "
                       "favorite book readers."));
    EXPECT_EQ(tip("btnOCR"),
              QStringLiteral("This function will recognize the texts in images(JPG/PNG/BMP) and "
                             "export them to a TXT file.<br/><br/>The conversion result depends on "
                             "the quality of the images.The clearer the font is, the better "
                             "conversion result you get."));
    EXPECT_EQ(tip("btnImage"), QStringLiteral("Convert PDF to Image document. The output file "
                                              "format is JPG/PNG/GIF/BMP/TIFF."));
    EXPECT_TRUE(tip("btnExcel")
                    .startsWith(QStringLiteral(
                        "<html><head/><body><p>Convert PDF to EXCEL document. The output file "
                        "format is XLSX.</p><p>In order to open the XLSX file format")));
}

TEST_F(ConvClientDlgTest, ChoicesAreSavedAsSoonAsTheyChange)
{
    settings.sOcrLanguage = QStringLiteral("eng+deu");
    open();
    // Loads a new EnvConfig from storage, so each check proves the change was saved at once and
    // not only held in memory.
    auto stored = [] {
        EnvConfig fresh;
        fresh.load();
        return fresh;
    };
    window->findChild<QToolButton*>(QStringLiteral("btnHtml"))->click();
    EXPECT_EQ(stored().iSelectedFormat, 16u);
    window->findChild<QCheckBox*>(QStringLiteral("cbOCRInPDF"))->setChecked(true);
    EXPECT_TRUE(stored().bApplyOCRInPDF);
    window->findChild<QRadioButton*>(QStringLiteral("rbSameFolder"))->setChecked(true);
    EXPECT_TRUE(stored().bDstFolderType);
    // The OCR language: a combination of its own, then back to the interface's language,
    // which the stored choice follows again.
    auto* languages = window->findChild<QComboBox*>(QStringLiteral("ocrLangsSel"));
    ASSERT_GE(languages->findData(QStringLiteral("eng+deu")), 0);
    // "eng" matches the English interface, so the stored choice is cleared and follows the
    // interface language again.
    languages->setCurrentIndex(languages->findData(QStringLiteral("eng")));
    EXPECT_EQ(stored().sOcrLanguage, QString());
    languages->setCurrentIndex(languages->findData(QStringLiteral("eng+deu")));
    EXPECT_EQ(stored().sOcrLanguage, QStringLiteral("eng+deu"));

    // A folder chosen with "..." is the custom folder, chosen.
    const QString picked = dir.filePath(QStringLiteral("picked"));
    QDir().mkpath(picked);
    // The folder dialog is answered by pointing it at `picked` and accepting it.
    answers.then([picked](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        files->setDirectory(picked);
        static_cast<QDialog*>(files)->accept(); // the dialog's own accept, which is protected
    });
    button("btnOpen")->click();
    EXPECT_TRUE(window->findChild<QRadioButton*>(QStringLiteral("rbCustomFolder"))->isChecked());
    // The chosen path is shown and saved with native separators.
    EXPECT_EQ(window->findChild<QLineEdit*>(QStringLiteral("leDstFilePath"))->text(),
              QDir::toNativeSeparators(picked));
    const EnvConfig saved = stored();
    EXPECT_FALSE(saved.bDstFolderType);
    EXPECT_EQ(saved.sDstFolderPath, QDir::toNativeSeparators(picked));
}

TEST_F(ConvClientDlgTest, FormatsNotBuiltYetEndWithError)
{
    // Code 16 is the HTML format, which writes a folder per file. A factory returning null means
    // no writer exists for the format.
    settings.iSelectedFormat = 16;
    open();
    window->runner().engine().setTargetFactory(
        [](const veldar::FormatKey&, veldar::JobContext&) { return nullptr; });
    add({pdf(QStringLiteral("site.pdf"))});
    answers.then(DialogAnswerer::ok());
    convert();
    EXPECT_EQ(status(0), QStringLiteral("Error"));
    ASSERT_EQ(answers.seen().size(), 1);
    EXPECT_EQ(answers.seen()[0].text,
              QStringLiteral("Conversion Finished. Total = 1, Failed = 1."));
    // Checks files and folders alike, so a site folder left after the error would also fail the
    // test.
    EXPECT_TRUE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << "no empty site folder stays behind";
}

TEST_F(ConvClientDlgTest, HtmlButtonWritesASiteInAFolderOfItsOwn)
{
    // With "site" already present, the new site goes to "site (1)" and the old folder stays empty.
    QDir().mkpath(out + QStringLiteral("/site")); // taken: the site goes to "site (1)"
    open();
    window->findChild<QAbstractButton*>(QStringLiteral("btnHtml"))->click();
    add({pdf(QStringLiteral("site.pdf"))});
    answers.then(DialogAnswerer::ok());
    convert();
    ASSERT_EQ(answers.seen().size(), 1);
    EXPECT_EQ(answers.seen()[0].text,
              QStringLiteral("Conversion Finished. Total = 1, Successed = 1."));
    // The status names the site's entry page relative to the output folder.
    EXPECT_EQ(status(0), QStringLiteral("site (1)/index.html"));
    EXPECT_EQ(
        QDir(out + QStringLiteral("/site (1)")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        (QStringList{"bgimg", "index.html", "page00001.html", "paging.html"}));
    EXPECT_TRUE(QDir(out + QStringLiteral("/site")).isEmpty()) << "the earlier folder untouched";
}

TEST_F(ConvClientDlgTest, PowerPointButtonWritesAPresentation)
{
    open();
    window->findChild<QAbstractButton*>(QStringLiteral("btnPowerPoint"))->click();
    add({pdf(QStringLiteral("slides.pdf"))});
    answers.then(DialogAnswerer::ok());
    convert();
    ASSERT_EQ(answers.seen().size(), 1);
    EXPECT_EQ(answers.seen()[0].text,
              QStringLiteral("Conversion Finished. Total = 1, Successed = 1."));
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("slides.pptx")});
}

// The cover is a 20 × 30 PNG; the book stores it as OPS/images/cover.jpg, its last entry, and page
// one holds the PDF's text.
TEST_F(ConvClientDlgTest, TheEpubButtonMakesABookWithTheChosenCover)
{
    QImage cover(20, 30, QImage::Format_RGB32);
    cover.fill(Qt::darkRed);
    const QString coverPath = dir.filePath(QStringLiteral("cover.png"));
    ASSERT_TRUE(cover.save(coverPath));
    settings.bNoBookCover = false;
    settings.sBookCoverFilePath = coverPath;
    open();
    window->findChild<QToolButton*>(QStringLiteral("btnEPUB"))->click();
    add({pdf(QStringLiteral("story.pdf"))});
    answers.then(DialogAnswerer::ok());
    convert();
    EXPECT_EQ(status(0), QStringLiteral("story.epub"));
    ASSERT_EQ(outputs(), QStringList{QStringLiteral("story.epub")});
    const std::string book = (out + QStringLiteral("/story.epub")).toStdString();
    EXPECT_NE(veldar::test::zipEntry(book, "OPS/page-001.html").find(">Some text</span>"),
              std::string::npos);
    EXPECT_EQ(veldar::test::zipNames(book).back(), "OPS/images/cover.jpg");
}

TEST_F(ConvClientDlgTest, OfficeNoticeAfterAWordQueue)
{
    // Code 1 is the Word format. Only wordAny is set among the office flags, which leads to the
    // notice after the summary.
    settings.iSelectedFormat = 1;
    settings.office = {};
    settings.office.wordAny = true; // Word 2003 only
    open();
    window->runner().engine().setTargetFactory(
        [](const veldar::FormatKey&, veldar::JobContext& c) { return std::make_unique<QuickTarget>(c); });
    add({pdf(QStringLiteral("letter.pdf"))});
    // Ok closes the summary; Yes on the notice makes the window open a download URL, recorded in
    // `opened`.
    answers.then(DialogAnswerer::ok()).then(DialogAnswerer::yes());
    convert();
    ASSERT_EQ(answers.seen().size(), 2);
    EXPECT_TRUE(answers.seen()[1].text.startsWith(QStringLiteral("The Microsoft Office product")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toString().contains(QStringLiteral("download")));
}

TEST_F(ConvClientDlgTest, ExcelQueueWritesAWorkbookPerFile)
{
    settings.iSelectedFormat = 2;
    settings.office = {};
    // With this flag alone no notice follows, so the summary is the only box.
    settings.office.excel2007 = true; // nothing to tell after the queue
    open();
    add({pdf(QStringLiteral("sales.pdf")), pdf(QStringLiteral("stock.pdf"))});
    answers.then(DialogAnswerer::ok());
    convert();
    EXPECT_EQ(status(0), QStringLiteral("sales.xlsx"));
    EXPECT_EQ(status(1), QStringLiteral("stock.xlsx"));
    ASSERT_EQ(answers.seen().size(), 1);
    EXPECT_EQ(answers.seen()[0].text,
              QStringLiteral("Conversion Finished. Total = 2, Successed = 2."));
    EXPECT_EQ(outputs(), (QStringList{QStringLiteral("sales.xlsx"), QStringLiteral("stock.xlsx")}));
}

TEST_F(ConvClientDlgTest, OcrLanguageStartsAsTheInterfacesAndOffersEveryInstalledOne)
{
    // With no OCR language stored, the box starts on the interface's language, English, code
    // "eng".
    open(); // English interface, nothing chosen
    auto* box = window->findChild<QComboBox*>(QStringLiteral("ocrLangsSel"));
    EXPECT_EQ(box->currentText(), QStringLiteral("English"));
    EXPECT_EQ(box->currentData().toString(), QStringLiteral("eng"));
    QStringList offered;
    for (int i = 0; i < box->count(); ++i)
        offered << box->itemData(i).toString();
    for (const char* code : {"eng", "kor", "jpn", "chi_sim", "chi_tra", "deu", "fra", "rus"})
        EXPECT_TRUE(offered.contains(QLatin1String(code))) << code;

    // A combination chosen in the options is an entry of its own, and the jobs read both.
    settings.sOcrLanguage = QStringLiteral("eng+deu");
    open();
    box = window->findChild<QComboBox*>(QStringLiteral("ocrLangsSel"));
    EXPECT_EQ(box->currentData().toString(), QStringLiteral("eng+deu"));
    EXPECT_EQ(box->currentText(), QStringLiteral("English + Deutsch"));
}

TEST_F(ConvClientDlgTest, OcrChoicesFollowTheMode)
{
    // Interface language 3 differs from the stored OCR language "eng", so converting with OCR on
    // first asks whether to use English.
    settings.bApplyOCRInPDF = true;
    settings.iProgramLanguage = 3;
    settings.sOcrLanguage = QStringLiteral("eng"); // not the interface's language
    open();
    auto* ocr = window->findChild<QCheckBox*>(QStringLiteral("cbOCRInPDF"));
    auto* group = window->findChild<QGroupBox*>(QStringLiteral("groupBoxLang"));
    auto* note = window->findChild<QLabel*>(QStringLiteral("ocrNote"));
    EXPECT_TRUE(group->isVisibleTo(window.get()));
    EXPECT_EQ(note->text(), QStringLiteral("Language for the scanned files:"));

    add({pdf(QStringLiteral("a.pdf"))});
    answers.then(DialogAnswerer::no());
    convert();
    ASSERT_EQ(answers.seen().size(), 1);
    EXPECT_EQ(answers.seen()[0].text,
              QStringLiteral("Are you sure to apply \"English\" OCR settings to your PDF files?"));
    EXPECT_EQ(status(0), QString()) << "No starts nothing";

    // The Image mode hides the OCR check box and language group, and asks no OCR question.
    window->selectFormat("images");
    EXPECT_FALSE(ocr->isVisibleTo(window.get()));
    EXPECT_FALSE(group->isVisibleTo(window.get()));
    answers.then(DialogAnswerer::ok());
    convert();
    ASSERT_EQ(answers.seen().size(), 2) << "no OCR question in the Image mode";
    // Whether the image job converts depends on the build; the queue ran it without asking.
    EXPECT_TRUE(
        answers.seen()[1].text.startsWith(QStringLiteral("Conversion Finished. Total = 1")));

    window->selectFormat("ocr");
    EXPECT_TRUE(group->isVisibleTo(window.get()));
    EXPECT_EQ(note->text(), QStringLiteral("Language for the pictures:"));
    // Switching to the OCR mode shows a separate picture list, so the PDF row added earlier is not
    // in it.
    EXPECT_EQ(window->jobs().model().rowCount(), 0) << "the pictures have their own list";
}

TEST_F(ConvClientDlgTest, OcrRecognisesPicturesAndScannedPages)
{
    settings.iProgramLanguage = 0; // English both ways: no language question
    open();
    window->selectFormat("ocr");
    const QString picture = dir.filePath(QStringLiteral("note.png"));
    veldar::test::textPicture(QStringLiteral("Total 42"), 600, 200).save(picture);
    add({picture});
    answers.then(DialogAnswerer::ok());
    convert();
    EXPECT_EQ(status(0), QStringLiteral("note.txt"));
    QFile text(out + QStringLiteral("/note.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // The OCR text file starts with the three UTF-8 byte-order-mark bytes, then the recognised
    // words.
    EXPECT_EQ(text.readAll().trimmed(), QByteArray("\xEF\xBB\xBFTotal 42"));

    // A scanned page through the text format with the OCR check box on.
    window->selectFormat("txt");
    window->findChild<QCheckBox*>(QStringLiteral("cbOCRInPDF"))->setChecked(true);
    const QString scan = dir.filePath(QStringLiteral("scan.pdf"));
    veldar::test::PdfBuilder pdf;
    const std::string name = pdf.image(600, 200, veldar::test::rgbBytes(veldar::test::textPicture(
                                                      QStringLiteral("Total 42"), 600, 200)));
    // The content stream draws the 600 × 200 picture scaled to 300 × 100 points at (72, 600), so
    // the page has no text, only the image.
    pdf.page("q 300 0 0 100 72 600 cm /" + name + " Do Q").save(scan.toStdString());
    add({scan});
    answers.then(DialogAnswerer::ok());
    convert();
    EXPECT_EQ(status(0), QStringLiteral("scan.txt"));
    QFile pages(out + QStringLiteral("/scan.txt"));
    ASSERT_TRUE(pages.open(QIODevice::ReadOnly));
    const QByteArray bytes = pages.readAll();
    // The text format writes UTF-16 here; bytes.size() / 2 gives the count of 16-bit units. The
    // words come out one per line, with CRLF line ends.
    const QString words =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    EXPECT_TRUE(words.contains(QStringLiteral("Total\r\n42\r\n"))) << words.toStdString();
}

TEST_F(ConvClientDlgTest, ClosingStoresTheWindowChoices)
{
    open();
    window->selectFormat("epub");
    window->findChild<QCheckBox*>(QStringLiteral("cbOCRInPDF"))->setChecked(true);
    // With an empty list, closing saves the choices into `settings` and asks nothing: epub is code
    // 32 and the OCR box is on.
    window->close();
    EXPECT_TRUE(answers.seen().isEmpty()) << "an empty list asks nothing";
    EXPECT_EQ(settings.iSelectedFormat, 32u);
    EXPECT_TRUE(settings.bApplyOCRInPDF);
    EXPECT_FALSE(settings.bDstFolderType);
    EXPECT_EQ(settings.sDstFolderPath, out);

    window->show();
    add({pdf(QStringLiteral("a.pdf"))});
    answers.then(DialogAnswerer::no());
    // With a row in the list, closing asks first, and No keeps the window open.
    window->close();
    QTest::qWait(50);
    ASSERT_EQ(answers.seen().size(), 1);
    EXPECT_EQ(answers.seen()[0].text, QStringLiteral("Are you sure to exit?"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ConvClientDlgTest, ScannedFileRecommendsOcrOnce)
{
    open();
    auto scan = [this](const QString& name) {
        const QString path = dir.filePath(name);
        veldar::test::PdfBuilder builder;
        // An image-only page: no text operators, so the file reads as a scan.
        const std::string picture = builder.image(200, 300, 90, 90, 90);
        builder.page("q 400 0 0 600 100 100 cm /" + picture + " Do Q").save(path.toStdString());
        return path;
    };
    // The recommendation is asked while adding; Yes turns the OCR check box on.
    answers.then(DialogAnswerer::yes());
    add({scan(QStringLiteral("scan.pdf"))});
    ASSERT_EQ(answers.seen().size(), 1);
    EXPECT_EQ(answers.seen()[0].text,
              QStringLiteral("Your PDF file is probably produced by scanner. It contains no text "
                             "info but images only.\nIt is Highly recommended that you should "
                             "enable Enable OCR (Recognize text in image/scanned PDF)."));
    EXPECT_TRUE(window->findChild<QCheckBox*>(QStringLiteral("cbOCRInPDF"))->isChecked());
    // A second scan asks nothing because OCR is already on.
    add({scan(QStringLiteral("another scan.pdf"))});
    EXPECT_EQ(answers.seen().size(), 1) << "OCR is on already";
}

TEST_F(ConvClientDlgTest, AnotherProgramLanguageRetranslatesTheWindowAndItsRows)
{
    // Local translation passed by pointer, so the window must be destroyed before it goes out of
    // scope; window.reset() at the end does that.
    UiTranslation translation;
    translation.load(settings.iProgramLanguage);
    open(&translation);
    add({pdf(QStringLiteral("a.pdf")), pdf(QStringLiteral("b.pdf"))});
    // Returns a handler for the options dialog that picks the interface language by its item data
    // and presses Ok.
    auto chooseLanguage = [](int language) {
        return [language](QWidget* options) {
            auto* list = options->findChild<QComboBox*>(QStringLiteral("cbProgramLang"));
            list->setCurrentIndex(list->findData(language));
            options->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        };
    };

    answers.then(chooseLanguage(3));
    button("btnOptions")->click();
    // A language change rebuilds the rows, so the test waits until both files are back before
    // reading their cells.
    waitFor([this] { return window->jobs().model().rowCount() == 2; });
    EXPECT_EQ(button("btnConvert")->text(), QStringLiteral("转换"));
    EXPECT_EQ(header(JobTableModel::ColStatus), QStringLiteral("状态"));
    EXPECT_EQ(window->jobs().model().index(1, JobTableModel::ColSelectedPages).data().toString(),
              QStringLiteral("全部"))
        << "the files were added again";
    // Language 3 is the one with these Chinese labels, and its OCR language is "chi_sim".
    EXPECT_EQ(OcrLanguageChoice::current(settings), "chi_sim")
        << "the OCR language follows the program language";

    answers.then(chooseLanguage(0));
    button("btnOptions")->click();
    waitFor([this] { return window->jobs().model().rowCount() == 2; });
    EXPECT_EQ(button("btnConvert")->text(), QStringLiteral("Convert")) << "and back to English";
    EXPECT_EQ(OcrLanguageChoice::current(settings), "eng");
    window.reset();
}

TEST_F(ConvClientDlgTest, WindowResizesFitsScaledScreensAndHoldsStillAcrossModes)
{
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    auto* table = window->findChild<QTableView*>(QStringLiteral("tableView"));
    QPushButton* go = button("btnConvert");
    auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };

    // A scale factor draws the same layout with more device pixels per unit: at 1.5 and 2 the
    // smallest window must still fit a 1600 x 1000 screen, frame and panel included.
    const QSize smallest = window->minimumSizeHint();
    for (double scale : {1.0, 1.5, 2.0}) {
        EXPECT_LE(smallest.width() * scale, 1600 - 16) << scale;
        EXPECT_LE(smallest.height() * scale, 1000 - 48) << scale;
    }
    // The offscreen screen is smaller than the form's size: the window opened within it.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(window->width(), screen.width());
    EXPECT_LE(window->height(), screen.height());

    // A size below the minimum is clamped to it, and Convert must still lie inside the window.
    window->resize(100, 100);
    settle();
    EXPECT_EQ(window->size(), window->minimumSize());
    EXPECT_TRUE(window->rect().contains(go->geometry())) << "Convert stays reachable";
    const QSize smallTable = table->size();
    window->resize(1400, 900);
    settle();
    EXPECT_GT(table->width(), smallTable.width() + 500) << "the table takes the room";
    EXPECT_GT(table->height(), smallTable.height() + 300);
    EXPECT_TRUE(window->rect().contains(go->geometry()));

    // The OCR controls come and go with the mode and the check box; nothing else moves.
    const QRect tableAt = table->geometry();
    const QRect goAt = go->geometry();
    auto* ocr = window->findChild<QCheckBox*>(QStringLiteral("cbOCRInPDF"));
    const std::function<void()> changes[] = {
        [this] { window->selectFormat("images"); }, [this] { window->selectFormat("ocr"); },
        [this] { window->selectFormat("docx"); },   [ocr] { ocr->setChecked(!ocr->isChecked()); },
        [this] { window->selectFormat("txt"); },    [ocr] { ocr->setChecked(!ocr->isChecked()); }};
    for (const auto& change : changes) {
        change();
        settle();
        EXPECT_EQ(table->geometry(), tableAt) << "format " << window->format().key.toStdString();
        EXPECT_EQ(go->geometry(), goAt) << "format " << window->format().key.toStdString();
    }
}

TEST_F(ConvClientDlgTest, KeyboardPassesTheTableAsOneStopAndEscapeOnlyCancelsAnEdit)
{
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    add({pdf(QStringLiteral("a.pdf")), pdf(QStringLiteral("b.pdf")), pdf(QStringLiteral("c.pdf"))});
    auto* table = window->findChild<QTableView*>(QStringLiteral("tableView"));
    // Reads the stored page selection of the first row, which updates while typing, before the
    // edit is committed.
    auto selection = [this] {
        return window->jobs().lists().working[0].pageSelection;
    };
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(window->jobs().model().index(0, 1)).center());
    ASSERT_EQ(window->jobs().selectedRow(), 0);

    // Tab leaves the table at once and reaches Convert; no cell and no editor is a stop.
    QList<QWidget*> stops;
    // Tab is pressed at most 20 times, stopping once Convert gets focus; every widget that took
    // focus is kept for the check below.
    for (int i = 0; i < 20 && stops.count(button("btnConvert")) == 0; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << QApplication::focusWidget();
    }
    EXPECT_TRUE(stops.contains(button("btnConvert")));
    for (QWidget* stop : stops)
        EXPECT_FALSE(stop == table || table->isAncestorOf(stop)) << stop->objectName().toStdString();

    // F2 goes into the page selection; Escape takes back the typing and nothing else.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F2);
    QWidget* line = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QComboBox*>(line));
    ASSERT_TRUE(table->isAncestorOf(line));
    // Ctrl+A selects the editor's text so the typing replaces "All".
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, QStringLiteral("1-"));
    EXPECT_EQ(selection(), QByteArray("1-"));
    // Escape restores the value the row had before the edit, closes the editor, returns focus to
    // the table and does not reach the window's close handling.
    QTest::keyClick(line, Qt::Key_Escape);
    QTest::qWait(100);
    EXPECT_TRUE(answers.seen().isEmpty()) << "the window did not offer to close";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(selection(), QByteArray("All"));
    EXPECT_EQ(window->jobs().model().selectionText(0), QStringLiteral("All"));
    EXPECT_EQ(QApplication::focusWidget(), table);

    // A selection confirmed with Return stays when Escape follows.
    QTest::keyClick(table, Qt::Key_F2);
    line = QApplication::focusWidget();
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, QStringLiteral("1"));
    // Return commits "1"; the F2 and Escape that follow change nothing.
    QTest::keyClick(line, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(selection(), QByteArray("1"));

    // Tab from inside the editor keeps the typing and leaves the table too.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F2);
    // Without Ctrl+A the typing is appended, so ",1" after "1" gives "1,1" once Tab commits it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(",1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(QApplication::focusWidget() == table ||
                 table->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(selection(), QByteArray("1,1"));

    // Ctrl+A and Delete remove every row after one question.
    table->setFocus();
    // Ctrl+A selects every row; Delete then asks once and removes them all, leaving Convert
    // disabled.
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    answers.then(DialogAnswerer::yes());
    QTest::keyClick(table, Qt::Key_Delete);
    ASSERT_EQ(answers.seen().size(), 1);
    EXPECT_EQ(answers.seen()[0].text,
              QStringLiteral("Are you sure to remove the selected items from the list?"));
    EXPECT_EQ(window->jobs().model().rowCount(), 0);
    EXPECT_FALSE(button("btnConvert")->isEnabled());
}

TEST_F(ConvClientDlgTest, SummaryOpensTheFolderOfTheOutputs)
{
    open();
    add({pdf(QStringLiteral("a.pdf"))});
    int buttons = 0;
    // Counts the summary's buttons and presses the one named `text`.
    auto press = [&buttons](const QString& text) {
        // If no button carries `text`, the dialog is rejected instead.
        return [&buttons, text](QWidget* dialog) {
            const QList<QAbstractButton*> all = dialog->findChildren<QAbstractButton*>();
            buttons = all.size();
            for (QAbstractButton* b : all)
                if (b->text() == text) {
                    b->click();
                    return;
                }
            qobject_cast<QDialog*>(dialog)->reject();
        };
    };
    answers.then(press(QStringLiteral("Open folder")));
    convert();
    ASSERT_EQ(answers.seen().size(), 1);
    EXPECT_EQ(answers.seen()[0].text, QStringLiteral("Conversion Finished. Total = 1, Successed = 1."));
    // Two buttons: OK and "Open folder", shown because an output exists. Pressing it opens the
    // output folder.
    EXPECT_EQ(buttons, 2);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), out);

    // With no output left to show, the summary has only its OK.
    QFile::remove(out + QStringLiteral("/a.txt"));
    window->runner().engine().setTargetFactory(
        [](const veldar::FormatKey&, veldar::JobContext&) { return nullptr; });
    add({pdf(QStringLiteral("b.pdf"))});
    // No answers the repeat question raised by the converted a.pdf row; the summary then has only
    // OK, and no URL is opened.
    answers.then(DialogAnswerer::no()).then(press(QStringLiteral("OK")));
    convert();
    ASSERT_EQ(answers.seen().size(), 3);
    EXPECT_EQ(answers.seen()[2].text, QStringLiteral("Conversion Finished. Total = 1, Failed = 1."));
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(opened.size(), 1);
}

} // namespace
