/*
 * Drives LoadManager through real files written into a temporary folder and checks the records it
 * hands back: page counts, scanned and encrypted flags, the order of queued batches and when its
 * progress window shows. The fixture owns one ConvEngine, shared by the loader and by
 * PasswordUnlock. loadAll starts a load and keeps the event loop turning through a signal spy
 * until the loader is no longer busy or a timeout passes, so each test can then take the records.
 * Records once taken are not returned by a later take. PasswordUnlock is checked separately for
 * keeping only a password that opens the file.
 */
#include "app/loading/LoadManager.h"
#include "app/loading/LoadingDlg.h"
#include "app/loading/PasswordUnlock.h"
#include "engine/ConvEngine.h"
#include "tests/support/PdfBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace veldar;

namespace {

using veldar::ConvFileInfo;

// Upper bound for one load to finish; the waiting loops give up at this point rather than hang.
constexpr int kLoadTimeoutMs = 30000;

QString corpus(const char* relative)
{
    return QString::fromStdString(veldar::test::corpusPath(relative));
}

// One record per path with only the source path set; every other field stays at its default for
// the loader to fill in.
JobRecords recordsFor(const QStringList& paths)
{
    JobRecords records;
    for (const QString& path : paths) {
        ConvFileInfo record;
        record.sourcePath = path;
        records << record;
    }
    return records;
}

class LoadManagerTest : public ::testing::Test
{
protected:
    // Writes a file of exactly size bytes, zero-filled by resize, so tests control the byte total
    // without real content.
    QString file(const QString& name, qint64 size)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(size));
        return path;
    }

    /// A file made by one of the test-support writers, in this test's folder.
    template <class Writer, class... Args>
    QString built(Writer write, const char* name, Args... args)
    {
        const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
        // The path returned by the writer is used, not the one computed here.
        return QString::fromStdString(write(path, args...));
    }

    QString textPdf(const QString& name)
    {
        const QString path = dir.filePath(name);
        veldar::test::PdfBuilder()
            .page("BT /Helv 12 Tf 72 720 Td (Some text) Tj ET")
            .save(path.toStdString());
        return path;
    }

    /// Loads and waits for every batch to finish; returns the last batch's scanned flag.
    bool loadAll(const QStringList& paths, bool countPages)
    {
        // The spy is attached before load so a batch that finishes at once is not missed.
        QSignalSpy spy(&loader, &LoadManager::finishedLoading);
        loader.load(recordsFor(paths), countPages);
        QElapsedTimer clock;
        clock.start();
        // Waiting in 100 ms steps keeps the event loop running, which the loader needs to make
        // progress.
        while (loader.isBusy() && clock.elapsed() < kLoadTimeoutMs)
            spy.wait(100);
        // One last pass over queued events lets the loader settle after its final signal before
        // busy is checked.
        QCoreApplication::processEvents();
        EXPECT_FALSE(loader.isBusy());
        // The first argument of the last finishedLoading is the scanned flag; with no signal at
        // all the result is false.
        return !spy.isEmpty() && spy.last().at(0).toBool();
    }

    QTemporaryDir dir;
    veldar::ConvEngine engine{QCoreApplication::applicationDirPath()};
    LoadManager loader{engine, nullptr};
};

TEST_F(LoadManagerTest, OneScannedFileMarksTheBatch)
{
    const QString scan = built(veldar::test::writeScannedPdf, "scan.pdf");
    // One scanned file among text files is enough for the batch to report scanned, while each
    // record keeps its own hint.
    EXPECT_TRUE(loadAll({textPdf(QStringLiteral("text.pdf")), scan}, true));
    const JobRecords records = loader.takeRecords();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].totalPages, 1);
    EXPECT_EQ(records[0].scannedHint, 0);
    EXPECT_EQ(records[1].scannedHint, 1);

    // A following batch with only a text file reports not scanned, so the flag does not carry over
    // between batches.
    EXPECT_FALSE(loadAll({textPdf(QStringLiteral("other.pdf"))}, true));
    EXPECT_TRUE(loader.takeRecords().size() == 1) << "taken records are not handed out twice";
}

TEST_F(LoadManagerTest, BadFilesComeBackUncounted)
{
    const QString picture = dir.filePath(QStringLiteral("picture.pdf"));
    QImage(8, 8, QImage::Format_RGB32).save(picture, "JPG");
    const QString openLock = dir.filePath(QStringLiteral("owner-only.pdf"));
    veldar::test::PdfBuilder()
        .page("BT /Helv 12 Tf 72 700 Td (x) Tj ET")
        .save(openLock.toStdString(), "", "owner");
    const QStringList paths = {
        dir.filePath(QStringLiteral("gone.pdf")), built(veldar::test::writeBrokenPdf, "broken.pdf"),
        picture, built(veldar::test::writeLockedPdf, "locked.pdf", "secret"), openLock};
    EXPECT_FALSE(loadAll(paths, true));
    const JobRecords records = loader.takeRecords();
    ASSERT_EQ(records.size(), paths.size());
    // The missing, broken and picture files get no page count and are not marked encrypted.
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(records[i].totalPages, 1) << paths[i].toStdString();
        EXPECT_EQ(records[i].encrypted, 0);
    }
    // A file needing a user password stays uncounted but is flagged for one; a file locked only by
    // an owner password opens and is counted.
    EXPECT_LT(records[3].totalPages, 1);
    EXPECT_EQ(records[3].encrypted, 1) << "needs the password";
    EXPECT_EQ(records[4].totalPages, 1) << "an empty user password opens without asking";
}

TEST_F(LoadManagerTest, ProgressWindowOnlyAboveTenMegabytes)
{
    // Two halves together sit exactly on the threshold, which does not open the window; the later
    // batch adds one byte to go above it.
    const qint64 half = LoadManager::kProgressWindowThresholdBytes / 2;
    loadAll({file(QStringLiteral("a.pdf"), half), file(QStringLiteral("b.pdf"), half)}, true);
    EXPECT_EQ(loader.progressWindow(), nullptr);
    loader.takeRecords();

    // Pictures are not counted, so they never need the window.
    loadAll({file(QStringLiteral("big.png"), 3 * half)}, false);
    EXPECT_EQ(loader.progressWindow(), nullptr);
    // With counting off, the picture's page total stays at 0.
    EXPECT_EQ(loader.takeRecords().value(0).totalPages, 0);

    QSignalSpy spy(&loader, &LoadManager::finishedLoading);
    loader.load(
        recordsFor({file(QStringLiteral("c.pdf"), half), file(QStringLiteral("d.pdf"), half + 1)}),
        true);
    // The window is already shown when load returns, before any event is processed.
    ASSERT_NE(loader.progressWindow(), nullptr);
    EXPECT_TRUE(loader.progressWindow()->isVisible());
    ASSERT_TRUE(spy.wait(kLoadTimeoutMs));
    QElapsedTimer clock;
    clock.start();
    // The window closes on its own after the finished signal, so events are pumped for up to 5 s.
    while (loader.progressWindow()->isVisible() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(loader.progressWindow()->isVisible()) << "closes itself at the end";
    EXPECT_EQ(loader.progress(), LoadManager::kProgressDone);
}

TEST_F(LoadManagerTest, BatchAddedWhileLoadingIsLoadedNext)
{
    QSignalSpy spy(&loader, &LoadManager::finishedLoading);
    // The second load arrives while the first is busy; it is queued, sends its own
    // finishedLoading, and its record lands after the first batch's.
    loader.load(recordsFor({built(veldar::test::writeScannedPdf, "scan.pdf")}), true);
    loader.load(recordsFor({textPdf(QStringLiteral("late.pdf"))}), true);
    EXPECT_TRUE(loader.isBusy());
    QElapsedTimer clock;
    clock.start();
    while (loader.isBusy() && clock.elapsed() < kLoadTimeoutMs)
        spy.wait(100);
    EXPECT_EQ(spy.size(), 2);
    const JobRecords records = loader.takeRecords();
    ASSERT_EQ(records.size(), 2);
    EXPECT_TRUE(records[1].sourcePath.endsWith(QStringLiteral("late.pdf")));
}

TEST_F(LoadManagerTest, UnlockKeepsOnlyAPasswordThatOpensTheFile)
{
    struct Case
    {
        QString file;
        const char* password;
    };
    std::vector<Case> cases = {
        {built(veldar::test::writeLockedPdf, "locked.pdf", "s3cret"), "s3cret"}};
    // Real files of other producers and encryptions, where the corpus is at hand.
    if (QFile::exists(corpus("README.md"))) {
        cases.push_back({corpus("special/encrypted/pysamples__libreoffice-writer-password.pdf"),
                         "openpassword"});
        cases.push_back({corpus("special/encrypted/pdfminer__aes-256-r6.pdf"), "usersecret"});
    }
    // Each case starts as an encrypted record with an unknown page count of -1; a wrong password
    // must leave both password and count untouched, and the right one fills in both.
    PasswordUnlock unlock(engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ConvFileInfo record;
        record.sourcePath = c.file;
        record.encrypted = 1;
        record.totalPages = -1;
        EXPECT_EQ(unlock.tryPassword(record, QStringLiteral("wrong")), UnlockOutcome::TryAgain);
        EXPECT_TRUE(record.password.isEmpty());
        EXPECT_EQ(record.totalPages, -1);
        EXPECT_EQ(unlock.tryPassword(record, QString::fromLatin1(c.password)), UnlockOutcome::GoOn);
        EXPECT_EQ(record.password, QByteArray(c.password));
        EXPECT_EQ(record.totalPages, 1);
    }
}

} // namespace
