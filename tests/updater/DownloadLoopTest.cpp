/*
 * Tests the updater's download loop and its zip unpacker against a local TestServer. UpdateFixture
 * publishes files as zips on the server and stages a manifest, which ManifestLoader reads into
 * manifest_. run() then starts a DownloadLoop that reports through RecordingView. The view's
 * nested QEventLoop runs until a completion, failure or refusal callback quits it. Tests change
 * how a zip is served by writing marker files beside it (.drop, .status, .drip, .stall), then
 * check the request log, the staging folder and the view's records. ZipUnpackerTest calls
 * ZipUnpacker directly on zips built by hand.
 */
#include "updater/core/DownloadLoop.h"
#include "updater/core/DownloadLoopView.h"
#include "updater/core/HTTPDownloader.h"
#include "updater/core/ManifestLoader.h"
#include "updater/core/ZipUnpacker.h"

#include "TestServer.h"
#include "UpdateFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace veldar;

namespace {

/// Records what the loop reports and ends the wait when it completes or fails.
class RecordingView : public DownloadLoopView
{
public:
    // Appends each report, so last() holds the final percentage.
    void showProgress(int percent) override { progress << percent; }
    void showStatus(const QString& text) override { statuses << text; }
    void showUnpacking(int done, int total) override
    {
        // Keeps only the latest count, for example "2/2" once both zips are unpacked.
        unpacked = QStringLiteral("%1/%2").arg(done).arg(total);
    }
    // A refusal, a failure and a completion each quit the event loop, so wait() returns after any
    // of them.
    void updateRefused(const QString& message) override
    {
        refusal = message;
        loop.quit();
    }
    void downloadFailed(const QString& message) override
    {
        failure = message;
        loop.quit();
    }
    void downloadCompleted(const QString& message) override
    {
        completion = message;
        loop.quit();
    }

    // Clears the records between runs within one test, so that earlier messages cannot satisfy
    // later checks.
    void reset()
    {
        progress.clear();
        statuses.clear();
        refusal.clear();
        unpacked.clear();
        failure.clear();
        completion.clear();
    }

    /// Runs the event loop until the loop ends (or 30 s pass).
    void wait()
    {
        // A 30-second guard: if no callback comes, wait() still returns and the checks on empty
        // records fail.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QList<int> progress;
    QStringList statuses;
    QString refusal;
    QString unpacked;
    QString failure;
    QString completion;
    QEventLoop loop;
};

} // namespace

class DownloadLoopTest : public UpdateFixture
{
protected:
    // Each test needs the server up before it publishes anything.
    void SetUp() override { ASSERT_TRUE(server_.running()); }

    /// Publishes `files`, stages their manifest and runs the loop to its end.
    void publishAndStage(const QList<TestFile>& files)
    {
        // The manifest is loaded into manifest_, which run() hands to every new DownloadLoop.
        stage(publish(files, server_.url("")));
        ManifestLoader loader(folders());
        ASSERT_EQ(loader.load(manifest_), ManifestLoader::Result::Loaded);
    }

    // Returns false, without waiting, when start() declines, for example when nothing needs
    // downloading. Otherwise it returns true once the loop has ended.
    bool run(int timeLimitSeconds = 0)
    {
        DownloadLoop loop(manifest_, folders(), view_);
        // Applied to each downloader the loop creates: fixed timeouts, plus a per-try time limit
        // in seconds when one is given.
        loop.setDownloaderSetup([timeLimitSeconds](HTTPDownloader& d) {
            d.setTimeouts(5000, 5);
            if (timeLimitSeconds > 0) d.setTimeLimit(timeLimitSeconds);
        });
        if (!loop.start()) return false;
        view_.wait();
        return true;
    }

    // Staged files mirror their manifest paths under staging/[APP_DIR]/.
    QString staged(const QString& name) const { return folders().staging() + "/[APP_DIR]/" + name; }
    QString onServer(const QString& name) const { return serverRoot() + '/' + name; }

    TestServer server_{serverRoot()};
    UpdateManifest manifest_;
    RecordingView view_;
    // a.dll is large (200000 bytes) and bin/b.dll sits in a subfolder. d.dll has its third field
    // set and is not requested in the first test.
    const QList<TestFile> files_ = {{"a.dll", QByteArray(200000, 'a')},
                                    {"bin/b.dll", "bee"},
                                    {"c.dll", "sea"},
                                    {"d.dll", "ignored", true}};
};

TEST_F(DownloadLoopTest, FetchesWhatChangedAndUnpacksIt)
{
    // This copy already matches what is published, so c.dll is skipped and its entry ends up
    // unselected.
    writeFile(appDir() + "/c.dll", "sea"); // already current: never requested
    publishAndStage(files_);
    ASSERT_TRUE(run());
    EXPECT_EQ(view_.completion, "Download is Completed! Please click OK to apply all the changes.");
    // Only the changed files are fetched, each as its .zip.
    EXPECT_EQ(server_.requestedPaths(), (QStringList{"/a.dll.zip", "/bin/b.dll.zip"}));
    EXPECT_EQ(readFile(staged("a.dll")), files_[0].content);
    EXPECT_EQ(readFile(staged("bin/b.dll")), "bee");
    EXPECT_TRUE(privateToOwner(staged("bin/b.dll")));
    EXPECT_FALSE(QFileInfo::exists(staged("a.dll.zip"))) << "an unpacked zip goes";
    EXPECT_EQ(view_.progress.last(), 100);
    // Exactly these two statuses, in this order.
    EXPECT_EQ(view_.statuses, (QStringList{"uncompressing files.", "Download Completed!"}));
    EXPECT_EQ(view_.unpacked, "2/2");
    EXPECT_FALSE(manifest_.files[2].selected);

    // A second run finds nothing to do.
    QFile::copy(onServer("c.dll.zip"), staged("c.dll.zip"));
    for (const char* name : {"a.dll", "bin/b.dll"})
        QFile::copy(onServer(QString(name) + ".zip"), staged(QString(name) + ".zip"));
    EXPECT_FALSE(run());
    EXPECT_EQ(view_.statuses.last(), "No file needs to be downloaded.");
}

TEST_F(DownloadLoopTest, RecoversFromBadPartsAndDroppedConnections)
{
    publishAndStage(files_.mid(0, 2));
    // A zip of the right size but wrong bytes is asked for past its end, then fetched anew;
    // a connection dropped after its 200 restarts by itself.
    const QByteArray zipA = readFile(onServer("a.dll.zip"));
    // Because the staged file is full size, the first request asks for the range from its end. The
    // bad bytes then lead to a fresh whole fetch. The dropped b.dll connection shows up as a
    // second request for it.
    writeFile(staged("a.dll.zip"), QByteArray(zipA.size(), 'x'));
    writeFile(onServer("bin/b.dll.zip.drop"), "1");
    ASSERT_TRUE(run());
    EXPECT_TRUE(view_.failure.isEmpty()) << view_.failure.toStdString();
    QStringList seen;
    for (const auto& request : server_.requests())
        seen << request.path + ' ' + request.range;
    EXPECT_EQ(seen, (QStringList{QStringLiteral("/a.dll.zip bytes=%1-").arg(zipA.size()),
                                 "/a.dll.zip -", "/bin/b.dll.zip -", "/bin/b.dll.zip -"}));
    EXPECT_EQ(readFile(staged("a.dll")), files_[0].content);
    EXPECT_EQ(readFile(staged("bin/b.dll")), "bee");
}

TEST_F(DownloadLoopTest, ReportsAFileThatCannotBeFetchedAndRetriesOnlyWhatIsMissing)
{
    publishAndStage(files_.mid(0, 2));
    // The server answers 404 for b.dll, and its code appears in the failure message.
    writeFile(onServer("bin/b.dll.zip.status"), "404");
    ASSERT_TRUE(run());
    EXPECT_EQ(view_.failure, "Can not download update file b.dll.zip! state code=404");
    EXPECT_TRUE(view_.completion.isEmpty());

    QFile::remove(onServer("bin/b.dll.zip.status"));
    // Counts the earlier requests so that only the second run's requests are compared.
    const int before = int(server_.requests().size());
    ASSERT_TRUE(run());
    EXPECT_FALSE(view_.completion.isEmpty());
    // a.dll, fetched in the first run, is not requested again.
    EXPECT_EQ(server_.requestedPaths().mid(before), QStringList{"/bin/b.dll.zip"});
}

TEST_F(DownloadLoopTest, TamperedZipIsRetriedThenRefused)
{
    publishAndStage(files_.mid(1, 1));
    // After the manifest, at its size: only the digest tells.
    UpdateFixture::writeZip(onServer("bin/b.dll.zip"), {{"b.dll", "eve"}});
    ASSERT_TRUE(run());
    // Each failed digest check leads to another try, up to kTriesPerFile. The reported code is 200
    // because the HTTP answers succeeded.
    EXPECT_EQ(server_.requestedPaths().size(), DownloadLoop::kTriesPerFile);
    EXPECT_EQ(view_.failure, "Can not download update file b.dll.zip! state code=200");
    EXPECT_FALSE(QFileInfo::exists(staged("bin/b.dll.zip")));
    EXPECT_FALSE(QFileInfo::exists(staged("bin/b.dll")));
}

// What a hostile server may send in place of an update's zip. Each case ends the update as
// refused (no Retry), after a single request, with nothing unpacked.
TEST_F(DownloadLoopTest, AZipNotAsDeclaredEndsTheUpdate)
{
    // The refusal message shared by the three cases that fail while unpacking.
    const QString bee = "Can not unpack update file b.dll.zip! The update was stopped; nothing "
                        "was changed.";
    struct Case
    {
        const char* name;
        QMap<QString, QByteArray> zip; ///< the zip on the server
        bool restage;                  ///< the manifest gives the zip's own size and MD5
        QString refusal;
    };
    const Case cases[] = {
        {"larger than declared",
         {{"b.dll", QByteArray(300000, 'z')}},
         false,
         "The update file b.dll.zip is larger than announced! The update was stopped; nothing "
         "was changed."},
        {"an undeclared entry (a zip bomb)",
         {{"b.dll", "bee"}, {"bomb", QByteArray(8 << 20, '\0')}},
         true,
         bee},
        {"an entry leaving its folder", {{"b.dll", "bee"}, {"../../../escaped", "x"}}, true, bee},
        {"its file at another size", {{"b.dll", "beeee"}}, true, bee},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Staging is cleared for each case, so files left by one case cannot affect the next.
        QDir(folders().staging()).removeRecursively();
        publishAndStage(files_.mid(1, 1));
        UpdateFixture::writeZip(onServer("bin/b.dll.zip"), c.zip); // after the manifest
        if (c.restage) {
            // Restaging after the zip was rewritten lets the download pass. The refusal can then
            // only come from unpacking.
            stage(manifestFor(files_.mid(1, 1), server_.url("")));
            ManifestLoader(folders()).load(manifest_);
        }
        view_.reset();
        const int before = int(server_.requests().size());
        ASSERT_TRUE(run());
        EXPECT_EQ(view_.refusal, c.refusal);
        EXPECT_TRUE(view_.failure.isEmpty());
        EXPECT_TRUE(view_.completion.isEmpty());
        // A refusal ends the update after its first request, with no retries.
        EXPECT_EQ(server_.requests().size() - before, 1) << "a refusal is not retried";
        EXPECT_FALSE(QFileInfo::exists(staged("bin/b.dll.zip")));
        EXPECT_FALSE(QFileInfo::exists(staged("bin/b.dll")));
        EXPECT_FALSE(QFileInfo::exists(staged("bin/bomb")));
        // An entry with "../" must not have created anything outside its folder.
        EXPECT_FALSE(QFileInfo::exists(folders().staging() + "/escaped"));
        // The application folder stays untouched.
        EXPECT_TRUE(QDir(appDir()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(DownloadLoopTest, ADrippingServerIsGivenUpWithinTheTimeLimit)
{
    publishAndStage(files_.mid(0, 1));
    // The server answers b.dll slowly, and run(1) gives each try one second.
    writeFile(onServer("a.dll.zip.drip"), "2");
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(run(1));
    // Three tries of one second each must finish well within 10 seconds.
    EXPECT_LT(clock.elapsed(), 10000) << "three tries of a second each";
    EXPECT_EQ(view_.failure, "Can not download update file a.dll.zip! state code=200");
    EXPECT_FALSE(QFileInfo::exists(staged("a.dll.zip")));
}

TEST_F(DownloadLoopTest, CancelStopsTheTransferAndDeletesOnlyThePartialZip)
{
    publishAndStage(files_.mid(0, 2));
    // The server holds its answer for b.dll, so that download never finishes.
    writeFile(onServer("bin/b.dll.zip.stall"), "");
    DownloadLoop loop(manifest_, folders(), view_);
    ASSERT_TRUE(loop.start());
    QElapsedTimer clock;
    clock.start();
    // Processes events until both requests have arrived, or 10 seconds pass.
    while (server_.requests().size() < 2 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(server_.requestedPaths(), (QStringList{"/a.dll.zip", "/bin/b.dll.zip"}));
    QThread::msleep(100); // the stalled answer's headers are in
    // cancel() ends the loop at once: isRunning() is false on the next line.
    loop.cancel();
    EXPECT_FALSE(loop.isRunning());
    EXPECT_TRUE(QFileInfo::exists(staged("a.dll.zip")))
        << "a finished zip stays for the next attempt";
    EXPECT_FALSE(QFileInfo::exists(staged("bin/b.dll.zip")));
    // Delivers anything queued; neither a failure nor a completion follows a cancel.
    QCoreApplication::processEvents();
    EXPECT_TRUE(view_.failure.isEmpty());
    EXPECT_TRUE(view_.completion.isEmpty());
}

class ZipUnpackerTest : public UpdateFixture
{
};

// Only the declared files at their declared sizes come out; a refused zip leaves nothing.
TEST_F(ZipUnpackerTest, UnpacksExactlyTheDeclaredFiles)
{
    using R = ZipUnpacker::Result;
    // One declared entry: b.dll at 3 bytes.
    const ZipUnpacker::Contents bee{{"b.dll", 3}};
    const struct
    {
        const char* name;
        QMap<QString, QByteArray> zip;
        // Unix mode bits stored with the entries: 0100644 is a regular file and 0120777 is a
        // symbolic link.
        quint32 mode;
        ZipUnpacker::Contents declared;
        R result;
    } cases[] = {
        {"as declared", {{"b.dll", "bee"}}, 0100644, bee, R::Unpacked},
        {"in a subfolder",
         {{"sub/", ""}, {"sub/b.dll", "bee"}},
         0100644,
         {{"sub/b.dll", 3}},
         R::Unpacked},
        {"an undeclared folder", {{"other/", ""}, {"b.dll", "bee"}}, 0100644, bee, R::Refused},
        {"an undeclared entry",
         {{"b.dll", "bee"}, {"bomb", QByteArray(1 << 20, '\0')}},
         0100644,
         bee,
         R::Refused},
        {"another size", {{"b.dll", "beeee"}}, 0100644, bee, R::Refused},
        {"../up.txt",
         {{"b.dll", "bee"}, {"../up.txt", "x"}},
         0100644,
         {{"b.dll", 3}, {"../up.txt", 1}},
         R::Refused},
        {"sub/../../up.txt",
         {{"sub/../../up.txt", "x"}},
         0100644,
         {{"sub/../../up.txt", 1}},
         R::Refused},
        {"..\\up.txt", {{"..\\up.txt", "x"}}, 0100644, {{"../up.txt", 1}}, R::Refused},
        {"/tmp/absolute.txt",
         {{"/tmp/absolute.txt", "x"}},
         0100644,
         {{"/tmp/absolute.txt", 1}},
         R::Refused},
        {"C:\\absolute.txt",
         {{"C:\\absolute.txt", "x"}},
         0100644,
         {{"C:/absolute.txt", 1}},
         R::Refused},
        {"a link", {{"b.dll", "bee"}}, 0120777, bee, R::Refused},
    };
    const QString target = scratch("out");
    const QString zip = scratch("test.zip");
    // The target is removed for each case, so a refused unpack is judged by whether it left the
    // folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(target).removeRecursively();
        QFile::remove(zip);
        writeZip(zip, c.zip, c.mode);
        ZipUnpacker unpacker;
        EXPECT_EQ(unpacker.unpack(zip, target, c.declared), c.result);
        // A refusal must explain itself and must not leave the target folder behind.
        if (c.result == R::Refused) {
            EXPECT_FALSE(unpacker.problem().isEmpty());
            EXPECT_FALSE(unpacker.reason().isEmpty());
            EXPECT_FALSE(QFileInfo::exists(target));
        }
    }
    // up.txt would appear beside out only if an entry with "../" had escaped.
    EXPECT_FALSE(QFileInfo::exists(scratch("up.txt")));
}

// A zip whose headers claim a small file while its data inflate to a large one is cut off
// at the claimed size, and what it wrote is removed.
TEST_F(ZipUnpackerTest, ALyingHeaderIsCutOffAndLeavesNothing)
{
    const QString zip = scratch("lies.zip");
    // Four MiB of zeros compress to a small zip that inflates to far more than 3 bytes.
    writeZip(zip, {{"b.dll", QByteArray(4 << 20, '\0')}});
    QByteArray bytes = readFile(zip);
    // The uncompressed size sits 22 bytes into a local header and 24 into a central one.
    const auto patch = [&](const QByteArray& signature, int offset) {
        const int at = bytes.indexOf(signature);
        ASSERT_GE(at, 0);
        // The size field is little-endian, so these bytes read as 3.
        const char three[4] = {3, 0, 0, 0};
        bytes.replace(at + offset, 4, QByteArray(three, 4));
    };
    // Local file header signature; the central directory header is patched next.
    patch(QByteArray("PK\x03\x04", 4), 22);
    patch(QByteArray("PK\x01\x02", 4), 24);
    writeFile(zip, bytes);
    const QString target = scratch("out");
    ZipUnpacker unpacker;
    // The data inflates past the claimed 3 bytes, so the unpack must not report Unpacked.
    EXPECT_NE(unpacker.unpack(zip, target, {{"b.dll", 3}}), ZipUnpacker::Result::Unpacked);
    EXPECT_FALSE(QFileInfo::exists(target + "/b.dll"));
}
