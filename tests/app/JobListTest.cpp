/*
 * Drives JobListController with a real ConvEngine, LoadManager and ItemTableView against files
 * made in a temporary folder: built PDFs, locked PDFs and empty files standing for pictures and
 * outputs. Each test adds paths, waits for the loader and takes its records. It then checks the
 * model's cells, the controller's lists and the widgets the view shows. Opening a URL is replaced
 * by a recorder, so opened outputs are counted rather than launched.
 */
#include "app/joblist/DroppedFiles.h"
#include "app/joblist/ItemTableView.h"
#include "app/joblist/JobListController.h"
#include "app/joblist/JobStatus.h"
#include "app/loading/LoadManager.h"
#include "engine/ConvEngine.h"
#include "tests/support/PdfBuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

using namespace veldar;

namespace {

using veldar::ConvFileInfo;

class JobListTest : public ::testing::Test
{
protected:
    // The opener records each URL and reports success; tests that need a failure install their own
    // opener.
    void SetUp() override
    {
        jobs.attachView(&view);
        jobs.setUrlOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }

    // Every page gets the same text-drawing content stream, so the files differ only in their page
    // count.
    QString pdf(const QString& relative, int pages = 1)
    {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        veldar::test::PdfBuilder builder;
        for (int i = 0; i < pages; ++i)
            builder.page("BT /Helv 12 Tf 72 720 Td (Page text) Tj ET");
        builder.save(path.toStdString());
        return path;
    }

    // Creates an empty file and any missing folders. Only the name and extension count for
    // pictures and outputs, and an empty .pdf serves as a damaged one.
    QString touch(const QString& relative)
    {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }

    // What the window does on finishedLoading: wait for the loader, take its records.
    void takeWhenLoaded()
    {
        // Waits in 50 ms slices while the loader is busy, for at most 30 seconds, so a loader that
        // never finishes fails the checks instead of hanging. processEvents then delivers any
        // queued signals before takeLoaded runs.
        QSignalSpy spy(&loader, &LoadManager::finishedLoading);
        QElapsedTimer clock;
        clock.start();
        while (loader.isBusy() && clock.elapsed() < 30000)
            spy.wait(50);
        QCoreApplication::processEvents();
        jobs.takeLoaded();
    }

    void add(const QStringList& paths)
    {
        jobs.addPaths(paths);
        takeWhenLoaded();
    }

    QString cell(int row, int column) const
    {
        return jobs.model().index(row, column).data().toString();
    }

    void select(int row)
    {
        // Selects the whole row through the view's selection model, as a click would; this is what
        // makes the controller place or remove the page editor.
        view.selectionModel()->select(jobs.model().index(row, 0),
                                      QItemSelectionModel::ClearAndSelect |
                                          QItemSelectionModel::Rows);
    }

    // The page editor is an index widget in the selected-pages column; null means that row has
    // none.
    QComboBox* editor(int row) const
    {
        return qobject_cast<QComboBox*>(
            view.indexWidget(jobs.model().index(row, JobTableModel::ColSelectedPages)));
    }

    // Members are built top to bottom, so the engine exists before the loader that is given it,
    // and the loader exists before the controller.
    QTemporaryDir dir;
    veldar::ConvEngine engine{QCoreApplication::applicationDirPath()};
    LoadManager loader{engine, nullptr};
    JobListController jobs{loader};
    ItemTableView view;
    QList<QUrl> opened;
};

TEST_F(JobListTest, DuplicatePathsAreDropped)
{
    const QString lower = pdf(QStringLiteral("a.pdf"));
    const QString upper = pdf(QStringLiteral("A.pdf"));
    // One path repeats within the add and again in a second add, so only a.pdf and A.pdf remain,
    // numbered 1 and 2.
    add({lower, lower, upper});
    add({lower});
    ASSERT_EQ(jobs.model().rowCount(), 2) << "the comparison is case-sensitive";
    EXPECT_EQ(jobs.lists().working.size(), 2);
    EXPECT_EQ(jobs.lists().pdf.size(), 2);
    EXPECT_EQ(cell(0, JobTableModel::ColItem), QStringLiteral("1"));
    EXPECT_EQ(cell(1, JobTableModel::ColItem), QStringLiteral("2"));
    EXPECT_EQ(cell(1, JobTableModel::ColFileName), QStringLiteral("A.pdf"));
    EXPECT_EQ(cell(0, JobTableModel::ColTotalPages), QStringLiteral("1"));
    EXPECT_EQ(cell(0, JobTableModel::ColSelectedPages), QStringLiteral("All"));
    EXPECT_EQ(jobs.lists().working[0].status, JobStatus::Idle);
}

TEST_F(JobListTest, OcrOfImagesModeKeepsItsOwnRows)
{
    add({pdf(QStringLiteral("one.pdf")), pdf(QStringLiteral("two.pdf"))});
    const QString output = touch(QStringLiteral("one.txt"));
    // The row is marked converted by hand rather than by running a conversion; showStatus must be
    // called before the model shows it.
    ConvFileInfo& done = jobs.lists().working[0];
    done.status = JobStatus::Converted;
    done.convertedFormat = "txt"; // shown when the Text mode comes back
    done.outputPath = output;
    done.outputName = QStringLiteral("one.txt");
    jobs.lists().working[1].status = JobStatus::Failed;
    for (int row = 0; row < 2; ++row)
        jobs.model().showStatus(row, jobs.lists().working[row], jobs.format());

    // OCR takes pictures, so the PDF rows leave the table but stay in memory, and they come back
    // when a text format is picked again.
    jobs.selectFormat("ocr");
    EXPECT_EQ(jobs.model().rowCount(), 0);
    add({touch(QStringLiteral("scan.png"))});
    ASSERT_EQ(jobs.model().rowCount(), 1);
    EXPECT_EQ(cell(0, JobTableModel::ColTotalPages), QStringLiteral("1"));
    EXPECT_EQ(cell(0, JobTableModel::ColSelectedPages), QStringLiteral("1"));
    EXPECT_EQ(jobs.lists().working[0].totalPages, 0) << "pictures are not counted";

    jobs.selectFormat("txt");
    ASSERT_EQ(jobs.model().rowCount(), 2);
    EXPECT_EQ(cell(0, JobTableModel::ColStatus), QStringLiteral("one.txt"));
    // The failed row reads Error in red, and the converted row shows its output name underlined.
    EXPECT_EQ(cell(1, JobTableModel::ColStatus), QStringLiteral("Error"));
    EXPECT_EQ(
        jobs.model().index(1, JobTableModel::ColStatus).data(Qt::ForegroundRole).value<QColor>(),
        QColor(Qt::red));
    EXPECT_TRUE(jobs.model()
                    .index(0, JobTableModel::ColStatus)
                    .data(Qt::FontRole)
                    .value<QFont>()
                    .underline());

    jobs.selectFormat("docx"); // same family: nothing moves
    EXPECT_EQ(jobs.model().rowCount(), 2);
    jobs.selectFormat("ocr");
    ASSERT_EQ(jobs.model().rowCount(), 1);
    EXPECT_EQ(cell(0, JobTableModel::ColFileName), QStringLiteral("scan.png"));
}

TEST_F(JobListTest, DroppedFoldersAreSearchedThrough)
{
    const QString top = pdf(QStringLiteral("drop/top.PDF"));
    const QString deep = pdf(QStringLiteral("drop/sub/deeper/deep.pdf"));
    const QString picture = touch(QStringLiteral("drop/sub/photo.JPG"));
    touch(QStringLiteral("drop/sub/notes.txt"));
    const QString scan = touch(QStringLiteral("drop/scan.tiff"));
    const QString loose = touch(QStringLiteral("loose.bmp"));
    const QString tif = touch(QStringLiteral("fax.TIF"));
    const QString gif = touch(QStringLiteral("chart.gif"));
    const QString folder = dir.filePath(QStringLiteral("drop"));
    const QString nothing = dir.filePath(QStringLiteral("nothing"));

    QStringList refused;
    // In PDF mode the folder gives only its PDFs, found at any depth and with any case of
    // extension. loose.bmp, named directly, is refused with a reason, while notes.txt and the
    // pictures inside the folder are passed over silently.
    EXPECT_EQ(acceptedFiles({folder, loose}, false, &refused), (QStringList{deep, top}));
    EXPECT_EQ(refused, QStringList{loose + QStringLiteral(": not a PDF file")})
        << "a file named itself says why it is refused; the folder's others do not";
    refused.clear();
    // In picture mode the same folder yields scan.tiff and photo.JPG, followed by the named
    // pictures in the order given. A missing path and a directly named PDF are each refused with
    // their reason.
    EXPECT_EQ(acceptedFiles({folder, loose, tif, gif, nothing, top}, true, &refused),
              (QStringList{scan, picture, loose, tif, gif}));
    EXPECT_EQ(refused, (QStringList{nothing + QStringLiteral(": no such file"),
                                    top + QStringLiteral(": not a picture the OCR reads (PNG, "
                                                         "JPG, BMP, GIF, TIFF)")}));

    // Only the folder's two PDFs become rows; the web URL adds none.
    jobs.addDropped(
        {QUrl::fromLocalFile(folder), QUrl(QStringLiteral("https://example.com/a.pdf"))});
    takeWhenLoaded();
    EXPECT_EQ(jobs.model().rowCount(), 2);

    jobs.setControlsEnabled(false); // a conversion runs: drops are ignored
    jobs.addDropped({QUrl::fromLocalFile(dir.filePath(QStringLiteral("loose.bmp")))});
    EXPECT_FALSE(loader.isBusy());
}

TEST_F(JobListTest, InvalidPageSelectionIsResetWhenTheRowLosesSelection)
{
    add({pdf(QStringLiteral("three.pdf"), 3), pdf(QStringLiteral("other.pdf"), 3)});
    QSignalSpy rejected(&jobs, &JobListController::pageSelectionRejected);

    select(0);
    ASSERT_NE(editor(0), nullptr);
    // Typing writes the selection into the record at once. 2-3 fits a three-page file, so moving
    // to another row raises no rejection.
    editor(0)->lineEdit()->setText(QStringLiteral("2-3"));
    EXPECT_EQ(jobs.lists().working[0].pageSelection, QByteArray("2-3"));
    select(1);
    EXPECT_TRUE(rejected.isEmpty());
    EXPECT_EQ(editor(0), nullptr) << "the editor goes with the selection";

    ASSERT_NE(editor(1), nullptr);
    editor(1)->setCurrentIndex(1);
    emit editor(1)->activated(1); // the hint entry starts a selection with page 1
    EXPECT_EQ(jobs.lists().working[1].pageSelection, QByteArray("1"));
    // Page 9 is beyond the file's three pages. Leaving the row therefore rejects it once, carrying
    // row 1, and resets both the cell and the record to All.
    editor(1)->lineEdit()->setText(QStringLiteral("1,9"));
    select(0);
    ASSERT_EQ(rejected.size(), 1);
    EXPECT_EQ(rejected.first().at(0).toInt(), 1);
    EXPECT_EQ(cell(1, JobTableModel::ColSelectedPages), QStringLiteral("All"));
    EXPECT_EQ(jobs.lists().working[1].pageSelection, QByteArray("All"));
    EXPECT_EQ(cell(0, JobTableModel::ColSelectedPages), QStringLiteral("2-3"));

    // Disabling the controls removes the open editor, and selecting another row makes no new one.
    jobs.setControlsEnabled(false);
    EXPECT_EQ(editor(0), nullptr) << "no editing while converting";
    select(1);
    EXPECT_EQ(editor(1), nullptr);
}

TEST_F(JobListTest, RemovingTheSelectedRowChecksNoOtherRow)
{
    add({pdf(QStringLiteral("long.pdf"), 3), pdf(QStringLiteral("short.pdf"), 1)});
    QSignalSpy rejected(&jobs, &JobListController::pageSelectionRejected);
    select(0);
    ASSERT_NE(editor(0), nullptr);
    editor(0)->lineEdit()->setText(QStringLiteral("3"));
    // The editor holds page 3 when its row goes. No check is run against short.pdf, which then
    // sits at row 0 with only one page.
    jobs.removeRow(0);
    EXPECT_TRUE(rejected.isEmpty()) << "page 3 of the removed row is no concern of short.pdf";
    ASSERT_EQ(jobs.model().rowCount(), 1);
    // Item numbers start again from 1 after the removal.
    EXPECT_EQ(cell(0, JobTableModel::ColItem), QStringLiteral("1"));
    EXPECT_EQ(jobs.lists().pdf.size(), 1);
    jobs.clear();
    EXPECT_EQ(jobs.model().rowCount(), 0);
    EXPECT_TRUE(jobs.lists().pdf.isEmpty());
}

TEST_F(JobListTest, FinishedOutputOpensWhileItExists)
{
    const QString source = pdf(QStringLiteral("report #1.pdf"));
    add({source});
    jobs.selectFormat("html");
    const QString site = dir.filePath(QStringLiteral("report #1"));
    QDir().mkpath(site);
    ConvFileInfo& record = jobs.lists().working[0];
    record.status = JobStatus::Converted;
    record.convertedFormat = "html";
    // An html output is a folder; both the status cell and the opener add index.html to it, and
    // the # in the name must come through the URL round trip intact.
    record.outputPath = QDir::toNativeSeparators(site);
    record.outputName = QStringLiteral("report #1");
    jobs.model().showStatus(0, record, jobs.format());
    EXPECT_EQ(cell(0, JobTableModel::ColStatus), QStringLiteral("report #1/index.html"));

    EXPECT_TRUE(jobs.openOutput(0));
    EXPECT_TRUE(jobs.openSource(0));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toLocalFile(), site + QStringLiteral("/index.html"));
    EXPECT_EQ(opened[1].toLocalFile(), source);

    // Another format's output is not shown, nor opened, in this mode.
    jobs.selectFormat("txt");
    EXPECT_EQ(cell(0, JobTableModel::ColStatus), QString());
    EXPECT_FALSE(jobs.openOutput(0));
    jobs.selectFormat("html");
    EXPECT_EQ(cell(0, JobTableModel::ColStatus), QStringLiteral("report #1/index.html"));

    QSignalSpy notOpened(&jobs, &JobListController::outputNotOpened);
    // A failing opener makes openOutput return false and emit outputNotOpened, with the message as
    // its second argument.
    jobs.setUrlOpener([](const QUrl&) { return false; });
    EXPECT_FALSE(jobs.openOutput(0));
    ASSERT_EQ(notOpened.size(), 1);
    EXPECT_TRUE(notOpened[0][1].toString().startsWith(QStringLiteral("No program")));

    // Once the folder is gone the opener is not called, the record falls back to Idle and the cell
    // empties, so the row no longer offers an output.
    QDir(site).removeRecursively();
    EXPECT_FALSE(jobs.openOutput(0));
    ASSERT_EQ(notOpened.size(), 2);
    EXPECT_EQ(notOpened[1][1].toString(),
              QStringLiteral("The output \"%1\" is not there any more: it was moved, renamed "
                             "or deleted.")
                  .arg(QDir::toNativeSeparators(site)));
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(record.status, JobStatus::Idle);
    EXPECT_EQ(cell(0, JobTableModel::ColStatus), QString());
}

TEST_F(JobListTest, FileThatCannotBeOpenedShowsUnknownPages)
{
    const QString damaged = touch(QStringLiteral("notes.pdf")); // not a PDF inside
    add({damaged});
    ASSERT_EQ(jobs.model().rowCount(), 1);
    EXPECT_EQ(cell(0, JobTableModel::ColTotalPages), QStringLiteral("Unknown"));
}

TEST_F(JobListTest, LockedRowShowsUnknownUntilUnlocked)
{
    const QString locked = QString::fromStdString(veldar::test::writeLockedPdf(
        dir.filePath(QStringLiteral("locked.pdf")).toStdString(), "userpass"));
    add({locked});
    ASSERT_EQ(jobs.model().rowCount(), 1);
    EXPECT_TRUE(jobs.needsPassword(0));
    EXPECT_EQ(cell(0, JobTableModel::ColTotalPages), QStringLiteral("Unknown"));
    // The lock icon is kept so its cache key can show that a different icon is set after
    // unlocking.
    const QIcon closed = jobs.model().item(0, JobTableModel::ColItem)->icon();
    EXPECT_FALSE(closed.isNull());

    // Unlocking goes straight through PasswordUnlock on the record; showUnlocked then refreshes
    // the row to the real page count of 1.
    PasswordUnlock unlock(engine);
    ASSERT_EQ(unlock.tryPassword(jobs.lists().working[0], QStringLiteral("userpass")),
              UnlockOutcome::GoOn);
    jobs.model().showUnlocked(0, jobs.lists().working[0]);
    EXPECT_FALSE(jobs.needsPassword(0));
    EXPECT_EQ(cell(0, JobTableModel::ColTotalPages), QStringLiteral("1"));
    EXPECT_NE(jobs.model().item(0, JobTableModel::ColItem)->icon().cacheKey(), closed.cacheKey());
}

TEST_F(JobListTest, ClicksReachTheLockAndTheOutput)
{
    const QString locked = QString::fromStdString(veldar::test::writeLockedPdf(
        dir.filePath(QStringLiteral("locked.pdf")).toStdString(), "baz"));
    add({locked, pdf(QStringLiteral("done.pdf"))});
    ConvFileInfo& done = jobs.lists().working[1];
    done.status = JobStatus::Converted;
    done.convertedFormat = jobs.format();
    done.outputPath = touch(QStringLiteral("done.txt"));
    done.outputName = QStringLiteral("done.txt");
    jobs.model().showStatus(1, done, jobs.format());
    view.resize(800, 300);
    view.show();
    // Clicks the centre of a cell in the viewport, where the view's mouse handling receives it.
    auto click = [this](int row, int column) {
        const QRect cell = view.visualRect(jobs.model().index(row, column));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    };
    // Types the passwords into the prompt once it shows, one after the other, noting whether
    // the prompt said a password was wrong; cancels when it is still open after the last.
    QList<bool> toldWrong;
    auto answer = [&toldWrong](const QStringList& passwords) {
        // Queued with zero delay, so it runs from the event loop after the click below has opened
        // the prompt.
        QTimer::singleShot(0, [&toldWrong, passwords] {
            QWidget* prompt = QApplication::activeModalWidget();
            ASSERT_NE(prompt, nullptr);
            // The QPointer detects a prompt deleted after a right password, so its widgets are not
            // touched afterwards.
            QPointer<QWidget> open(prompt);
            for (const QString& password : passwords) {
                prompt->findChild<QLineEdit*>(QStringLiteral("linePassword"))->setText(password);
                QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("btnOk")),
                                  Qt::LeftButton);
                if (!open || !prompt->isVisible()) return;
                toldWrong
                    << prompt->findChild<QLabel*>(QStringLiteral("_wrongPassword"))->isVisible();
            }
            QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("btnCancel")),
                              Qt::LeftButton);
        });
    };

    jobs.setControlsEnabled(false); // a conversion runs: the engine is busy, no prompt
    click(0, JobTableModel::ColItem);
    EXPECT_TRUE(jobs.needsPassword(0));
    jobs.setControlsEnabled(true);

    // One wrong password, then the final cancel closes the prompt and leaves the row locked.
    answer({QStringLiteral("wrong")});
    click(0, JobTableModel::ColItem);
    EXPECT_EQ(toldWrong, QList<bool>{true}) << "the prompt says so and asks again";
    EXPECT_TRUE(jobs.needsPassword(0)) << "a wrong password leaves the row locked";
    toldWrong.clear();
    // The first password is wrong and noted; the second unlocks and closes the prompt, so only one
    // flag is recorded.
    answer({QStringLiteral("bar"), QStringLiteral("baz")});
    click(0, JobTableModel::ColItem);
    EXPECT_EQ(toldWrong, QList<bool>{true});
    EXPECT_FALSE(jobs.needsPassword(0));
    EXPECT_EQ(cell(0, JobTableModel::ColTotalPages), QStringLiteral("1"));

    // A click on a converted row's status cell opens its output through the recorder.
    click(1, JobTableModel::ColStatus);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), done.outputPath);

    QSignalSpy deleteKey(&view, &ItemTableView::deleteKeyPressed);
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(deleteKey.size(), 1);
}

} // namespace

TEST_F(JobListTest, RowsAreSelectedAsInAFileManager)
{
    add({pdf(QStringLiteral("a.pdf"), 3), pdf(QStringLiteral("b.pdf"), 3),
         pdf(QStringLiteral("c.pdf"), 3), pdf(QStringLiteral("d.pdf"), 3)});
    view.resize(800, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto click = [this](int row, Qt::KeyboardModifiers modifiers = {}) {
        const QRect cell = view.visualRect(jobs.model().index(row, JobTableModel::ColFileName));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, cell.center());
    };

    // Click, Shift+click and Ctrl+click act as in a file manager: rows 0 to 2 form a range, Ctrl
    // on row 1 drops it, and Ctrl+A takes all four.
    click(0);
    click(2, Qt::ShiftModifier);
    EXPECT_EQ(jobs.selectedRows(), (QList<int>{0, 1, 2}));
    click(1, Qt::ControlModifier);
    EXPECT_EQ(jobs.selectedRows(), (QList<int>{0, 2}));
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(jobs.selectedRows(), (QList<int>{0, 1, 2, 3}));

    // One page editor, on the row being worked on; what it takes goes to that row only.
    const int current = view.currentIndex().row();
    // Of the four selected rows only the current one gets a page editor, and text typed into it
    // reaches only that row's record.
    EXPECT_EQ(jobs.selectedRow(), current);
    int editors = 0;
    for (int row = 0; row < 4; ++row)
        editors += editor(row) != nullptr;
    EXPECT_EQ(editors, 1);
    ASSERT_NE(editor(current), nullptr);
    editor(current)->lineEdit()->setText(QStringLiteral("2"));
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(jobs.lists().working[row].pageSelection == QByteArray("2"), row == current)
            << row;

    QSignalSpy deleteKey(&view, &ItemTableView::deleteKeyPressed);
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(deleteKey.size(), 1);
    // removeRows takes all selected rows at once, emptying both the table and the PDF list.
    jobs.removeRows(jobs.selectedRows());
    EXPECT_EQ(jobs.model().rowCount(), 0);
    EXPECT_TRUE(jobs.lists().pdf.isEmpty());
}

TEST_F(JobListTest, PathsShowWholeInTooltipsAndOutputFoldersOpen)
{
    const QString source = pdf(QStringLiteral("deep/folder/a rather long report name.pdf"));
    add({source, pdf(QStringLiteral("pictures.pdf"))});
    // The file-name cell shows the name alone, while its tooltip holds the full native path.
    EXPECT_EQ(jobs.model().index(0, JobTableModel::ColFileName).data(Qt::ToolTipRole).toString(),
              QDir::toNativeSeparators(source));

    ConvFileInfo& text = jobs.lists().working[0];
    text.status = JobStatus::Converted;
    text.convertedFormat = jobs.format();
    text.outputPath = QDir::toNativeSeparators(touch(QStringLiteral("out/report.txt")));
    text.outputName = QStringLiteral("report.txt");
    jobs.model().showStatus(0, text, jobs.format());
    EXPECT_EQ(jobs.model().index(0, JobTableModel::ColStatus).data(Qt::ToolTipRole).toString(),
              text.outputPath);

    // A folder of pictures is itself the place to look.
    const QString pictures = dir.filePath(QStringLiteral("out/pictures_imgs"));
    QDir().mkpath(pictures);
    ConvFileInfo& images = jobs.lists().working[1];
    images.status = JobStatus::Converted;
    images.convertedFormat = jobs.format(); // an output is offered in the format that made it
    images.outputPath = pictures;
    // The model is told the output was pictures, so the row's output is the folder itself rather
    // than a file in it.
    jobs.model().showStatus(1, images, "images");

    struct Case
    {
        int row;
        QString folder;
    } cases[] = {{0, dir.filePath(QStringLiteral("out"))}, {1, pictures}};
    for (const Case& c : cases) {
        opened.clear();
        // For a file the output folder is the file's parent; for a picture folder it is that
        // folder.
        EXPECT_EQ(jobs.outputFolder(c.row), c.folder);
        EXPECT_TRUE(jobs.openOutputFolder(c.row));
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].toLocalFile(), c.folder);
    }
    EXPECT_EQ(jobs.firstOutputFolder(), dir.filePath(QStringLiteral("out")));

    // With row 0's output deleted, its folder is no longer offered, and firstOutputFolder moves on
    // to row 1's pictures folder.
    QFile::remove(text.outputPath);
    opened.clear();
    EXPECT_FALSE(jobs.openOutputFolder(0)) << "a vanished output has no folder to show";
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(jobs.firstOutputFolder(), pictures);
}

TEST_F(JobListTest, EmptyListSaysHowFilesGetIn)
{
    view.resize(700, 320);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Counts the pixels of the viewport's middle that are not the table's white.
    auto inked = [this] {
        const QImage shot = view.viewport()->grab().toImage();
        int count = 0;
        // Only the middle half along each side is scanned, so the viewport's edges do not count.
        for (int y = shot.height() / 4; y < shot.height() * 3 / 4; ++y)
            for (int x = shot.width() / 4; x < shot.width() * 3 / 4; ++x)
                count += shot.pixelColor(x, y) != QColor(Qt::white);
        return count;
    };

    // The hint names PDF files in a PDF mode and image files in OCR mode.
    EXPECT_EQ(view.emptyHintText(),
              QStringLiteral("Drop PDF files or folders here, or add them with the \"Add Files\" "
                             "button."));
    EXPECT_GT(inked(), 500) << "the picture and the words show";
    jobs.selectFormat("ocr");
    EXPECT_EQ(view.emptyHintText(),
              QStringLiteral("Drop image files or folders here, or add them with the \"Add "
                             "Files\" button."));
    jobs.selectFormat("docx");
    add({pdf(QStringLiteral("a.pdf"))});
    // Clearing the selection removes the row highlight, so zero ink means the hint is no longer
    // drawn.
    view.clearSelection();
    EXPECT_EQ(inked(), 0) << "rows take the hint's place";
    jobs.clear();
    EXPECT_GT(inked(), 500);

    // In a table too small for the picture the words remain.
    view.resize(300, 90);
    // Lets the resize be laid out and repainted before the grab.
    QCoreApplication::processEvents();
    EXPECT_GT(inked(), 0);
}
