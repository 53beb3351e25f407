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
    void showProgress(int percent) override { progress << percent; }
    void showStatus(const QString& text) override { statuses << text; }
    void showUnpacking(int done, int total) override
    {
        unpacked = QStringLiteral("%1/%2").arg(done).arg(total);
    }
    void unpackFailed(const QString& message) override { problems << message; }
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

    /// Runs the event loop until the loop ends (or 30 s pass).
    void wait()
    {
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QList<int> progress;
    QStringList statuses;
    QStringList problems;
    QString unpacked;
    QString failure;
    QString completion;
    QEventLoop loop;
};

} // namespace

class DownloadLoopTest : public UpdateFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(server_.running()); }

    /// Publishes `files`, stages their manifest and runs the loop to its end.
    void publishAndStage(const QList<TestFile>& files)
    {
        stage(publish(files, server_.url("")));
        ManifestLoader loader(folders());
        ASSERT_EQ(loader.load(manifest_), ManifestLoader::Result::Loaded);
    }

    bool run()
    {
        DownloadLoop loop(manifest_, folders(), view_);
        loop.setDownloaderSetup([](HTTPDownloader& d) { d.setTimeouts(5000, 5); });
        if (!loop.start()) return false;
        view_.wait();
        return true;
    }

    QString staged(const QString& name) const { return folders().staging() + "/[APP_DIR]/" + name; }
    QString onServer(const QString& name) const { return serverRoot() + '/' + name; }

    TestServer server_{serverRoot()};
    UpdateManifest manifest_;
    RecordingView view_;
    const QList<TestFile> files_ = {{"a.dll", QByteArray(200000, 'a')},
                                    {"bin/b.dll", "bee"},
                                    {"c.dll", "sea"},
                                    {"d.dll", "ignored", true}};
};

TEST_F(DownloadLoopTest, FetchesWhatChangedAndUnpacksIt)
{
    writeFile(appDir() + "/c.dll", "sea"); // already current: never requested
    publishAndStage(files_);
    ASSERT_TRUE(run());
    EXPECT_EQ(view_.completion, "Download is Completed! Please click OK to apply all the changes.");
    EXPECT_EQ(server_.requestedPaths(), (QStringList{"/a.dll.zip", "/bin/b.dll.zip"}));
    EXPECT_EQ(readFile(staged("a.dll")), files_[0].content);
    EXPECT_EQ(readFile(staged("bin/b.dll")), "bee");
    EXPECT_TRUE(privateToOwner(staged("bin/b.dll")));
    EXPECT_FALSE(QFileInfo::exists(staged("a.dll.zip"))) << "an unpacked zip goes";
    EXPECT_EQ(view_.progress.last(), 100);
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
    writeFile(onServer("bin/b.dll.zip.status"), "404");
    ASSERT_TRUE(run());
    EXPECT_EQ(view_.failure, "Can not download update file b.dll.zip! state code=404");
    EXPECT_TRUE(view_.completion.isEmpty());

    QFile::remove(onServer("bin/b.dll.zip.status"));
    const int before = int(server_.requests().size());
    ASSERT_TRUE(run());
    EXPECT_FALSE(view_.completion.isEmpty());
    EXPECT_EQ(server_.requestedPaths().mid(before), QStringList{"/bin/b.dll.zip"});
}

TEST_F(DownloadLoopTest, TamperedZipIsRetriedThenRefused)
{
    publishAndStage(files_.mid(1, 1));
    UpdateFixture::writeZip(onServer("bin/b.dll.zip"), {{"b.dll", "evil"}}); // after the manifest
    ASSERT_TRUE(run());
    EXPECT_EQ(server_.requestedPaths().size(), DownloadLoop::kTriesPerFile);
    EXPECT_EQ(view_.failure, "Can not download update file b.dll.zip! state code=200");
    EXPECT_FALSE(QFileInfo::exists(staged("bin/b.dll.zip")));
    EXPECT_FALSE(QFileInfo::exists(staged("bin/b.dll")));
}

TEST_F(DownloadLoopTest, ZipLeavingItsFolderIsNotUnpacked)
{
    publishAndStage(files_.mid(1, 1));
    UpdateFixture::writeZip(onServer("bin/b.dll.zip"),
                            {{"b.dll", "bee"}, {"../../../escaped", "x"}});
    stage(manifestFor(files_.mid(1, 1), server_.url(""))); // sizes and MD5s of the bad zip
    ManifestLoader(folders()).load(manifest_);
    ASSERT_TRUE(run());
    EXPECT_EQ(view_.problems, QStringList{"Can not unpack update file b.dll.zip!"});
    EXPECT_FALSE(QFileInfo::exists(staged("bin/b.dll")));
    EXPECT_TRUE(QDir(appDir()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folders().staging() + "/escaped"));
}

TEST_F(DownloadLoopTest, CancelStopsTheTransferAndDeletesOnlyThePartialZip)
{
    publishAndStage(files_.mid(0, 2));
    writeFile(onServer("bin/b.dll.zip.stall"), "");
    DownloadLoop loop(manifest_, folders(), view_);
    ASSERT_TRUE(loop.start());
    QElapsedTimer clock;
    clock.start();
    while (server_.requests().size() < 2 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(server_.requestedPaths(), (QStringList{"/a.dll.zip", "/bin/b.dll.zip"}));
    QThread::msleep(100); // the stalled answer's headers are in
    loop.cancel();
    EXPECT_FALSE(loop.isRunning());
    EXPECT_TRUE(QFileInfo::exists(staged("a.dll.zip")))
        << "a finished zip stays for the next attempt";
    EXPECT_FALSE(QFileInfo::exists(staged("bin/b.dll.zip")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(view_.failure.isEmpty());
    EXPECT_TRUE(view_.completion.isEmpty());
}

class ZipUnpackerTest : public UpdateFixture
{
};

TEST_F(ZipUnpackerTest, RefusesEntriesLeavingTheFolder)
{
    const QString target = scratch("out");
    const struct
    {
        const char* entry;
        quint32 mode;
        ZipUnpacker::Result result;
    } cases[] = {
        {"sub/ok.txt", 0100644, ZipUnpacker::Result::Unpacked},
        {"../up.txt", 0100644, ZipUnpacker::Result::Refused},
        {"sub/../../up.txt", 0100644, ZipUnpacker::Result::Refused},
        {"..\\up.txt", 0100644, ZipUnpacker::Result::Refused},
        {"/tmp/absolute.txt", 0100644, ZipUnpacker::Result::Refused},
        {"C:\\absolute.txt", 0100644, ZipUnpacker::Result::Refused},
        {"link", 0120777, ZipUnpacker::Result::Refused},
    };
    for (const auto& c : cases) {
        QDir(target).removeRecursively();
        const QString zip = scratch("test.zip");
        QFile::remove(zip);
        writeZip(zip, {{"good.txt", "1"}, {c.entry, "x"}}, c.mode);
        ZipUnpacker unpacker;
        EXPECT_EQ(unpacker.unpack(zip, target), c.result) << c.entry;
        if (c.result == ZipUnpacker::Result::Refused) {
            EXPECT_FALSE(unpacker.problem().isEmpty());
            EXPECT_FALSE(QFileInfo::exists(target)) << c.entry;
        }
    }
}
