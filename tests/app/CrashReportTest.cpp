// The crash report as the user handles it: what the zip holds, the upload, the dialog.
#include "app/crash/CrashReportFolder.h"
#include "app/crash/CrashReportPacker.h"
#include "app/crash/MCsBugReportDialog.h"
#include "app/crash/MCsFileUploader.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/DialogAnswerer.h"
#include "tests/app/HttpsTestServer.h"
#include "tests/updater/OpensslTool.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <quazip/quazip.h>

#include <gtest/gtest.h>

using namespace veldar;
using veldar::test::DialogAnswerer;
using veldar::test::HttpsTestServer;

namespace {

// Every wait on a signal or a dialog in these tests is bounded by this, so a missing answer fails
// the test after 20 seconds instead of hanging it.
constexpr int kWaitMs = 20000;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT_TRUE in a void helper returns only from the helper, so the calling test goes on and
    // fails later on what the file lacks.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A report folder of its own in the sandbox, holding what a crash leaves.
CrashReportFolder makeFolder(const QString& name)
{
    const QString path = test::sandboxPath() + QStringLiteral("/reports/") + name;
    // Emptied first, so files left by an earlier run, or by another case with the same name,
    // cannot turn up in the zip.
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return CrashReportFolder(QStringLiteral("PDF_TEST_LINUX_20260101"), true, path);
}

QStringList zipEntries(const QString& path)
{
    QuaZip zip(path);
    // An archive that cannot be opened gives the single entry "<no zip>" rather than an empty
    // list, so a comparison fails with a readable value.
    if (!zip.open(QuaZip::mdUnzip)) return {QStringLiteral("<no zip>")};
    return zip.getFileNameList();
}

TEST(CrashReportPackerTest, PacksWhatIsThereAndWarnsAboutWhatCannotBeRead)
{
    struct Case
    {
        const char* name;
        QStringList crashFiles; ///< besides the three texts the packer writes
        // A folder at the file's name exists but fails to open as a file, which is how the packer
        // is made to skip it and warn.
        const char* unreadable; ///< made a folder, which no one can read as a file
        QStringList entries;
        bool warned;
    };
    // QStringList comparison is order-sensitive, so these cases also fix the order of the zip: the
    // three texts first, then the crash files in the order written.
    const QStringList texts{"userinfo.txt", "programState.txt", "userDesc.txt"};
    const Case cases[] = {
        {"all",
         {"log.txt", "dumpfile.dmp"},
         nullptr,
         texts + QStringList{"log.txt", "dumpfile.dmp"},
         false},
        {"missing", {}, nullptr, texts, false},
        {"unreadable", {"log.txt"}, "dumpfile.dmp", texts + QStringList{"log.txt"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CrashReportFolder folder = makeFolder(QLatin1String(c.name));
        for (const QString& file : c.crashFiles)
            writeFile(folder.path() + file, "bytes of " + file.toUtf8());
        // Only the "unreadable" case gets this folder; the other cases leave the dump either
        // written or absent.
        if (c.unreadable) QDir().mkpath(folder.filePath(c.unreadable));

        CrashReportPacker packer(folder);
        // pack succeeds even when a crash file is missing or unreadable; those show up only in the
        // entries and the warnings.
        ASSERT_TRUE(packer.pack({QStringLiteral("the crash"), QStringLiteral("what I did"),
                                 CrashReportPacker::programIdentification()}));
        EXPECT_EQ(zipEntries(folder.zipPath()), c.entries);
        const QStringList expectedWarnings =
            c.warned
                ? QStringList{QStringLiteral("Couldn't open %1")
                                  .arg(QDir::toNativeSeparators(folder.filePath(c.unreadable)))}
                : QStringList{};
        EXPECT_EQ(packer.warnings(), expectedWarnings);
    }
}

// Trusts the test server's certificate for the scope's length, the way a real server's
// certificate is trusted through the system's authorities.
class TrustedCertificate
{
public:
    explicit TrustedCertificate(const QString& file)
        : saved_(QSslConfiguration::defaultConfiguration())
    {
        // The saved default is copied and widened with the CA certificates from the file, so TLS
        // connections made afterward accept the test server.
        QSslConfiguration trusting = saved_;
        trusting.addCaCertificates(file);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    // Restoring the saved default keeps later tests, such as the refusal test, from trusting the
    // test server.
    ~TrustedCertificate() { QSslConfiguration::setDefaultConfiguration(saved_); }

private:
    QSslConfiguration saved_;
};

class ReportUploadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(certificates_.isValid());
        ASSERT_TRUE(
            makeSelfSignedCertificate(certificates_.path(), QStringLiteral("IP:127.0.0.1")));
        server_ = std::make_unique<HttpsTestServer>(certificateIn(certificates_.path()),
                                                    keyIn(certificates_.path()));
        ASSERT_TRUE(server_->start());
        zip_ = test::sandboxPath() + QStringLiteral("/upload.zip");
        // SendsTheFormPartsInOrder looks for exactly these bytes, built the same way, in the
        // request body, so the two must change together.
        writeFile(zip_, QByteArray("PK\x03\x04 the report's bytes", 24));
    }

    // Runs one upload to the end: (ok, aborted, error).
    std::tuple<bool, bool, QString> upload(MCsFileUploader& uploader)
    {
        // The spy exists before upload() is called, so a finished signal emitted at once, as on an
        // immediate failure, is still recorded.
        QSignalSpy finished(&uploader, &MCsFileUploader::finished);
        uploader.upload(server_->url(QStringLiteral("/pdf_report.php")), zip_);
        if (!finished.wait(kWaitMs)) return {false, false, QStringLiteral("<no answer>")};
        // finished carries its arguments in the order ok, aborted, error, and only the first
        // emission is read.
        return {finished.at(0).at(0).toBool(), finished.at(0).at(1).toBool(),
                finished.at(0).at(2).toString()};
    }

    QTemporaryDir certificates_;
    std::unique_ptr<HttpsTestServer> server_;
    QString zip_;
};

TEST_F(ReportUploadTest, SendsTheFormPartsInOrder)
{
    TrustedCertificate trusted(certificateIn(certificates_.path()));
    MCsFileUploader uploader;
    const auto [ok, aborted, error] = upload(uploader);
    EXPECT_TRUE(ok) << error.toStdString();
    ASSERT_EQ(server_->requests().size(), 1);
    const HttpsTestServer::Request& request = server_->requests().first();
    EXPECT_TRUE(request.head.startsWith("POST /pdf_report.php HTTP/1.1"));
    EXPECT_TRUE(request.head.contains(QByteArray("multipart/form-data; boundary=") +
                                      MCsFileUploader::kBoundary));
    QStringList names;
    // Part names are collected in body order and compared with an exact list, so the order and the
    // number of form parts are both checked.
    const QRegularExpression name(
        QStringLiteral("Content-Disposition: form-data; name=\"([a-z]+)\""));
    for (auto it =
             name.globalMatch(QString::fromLatin1(request.body.constData(), request.body.size()));
         it.hasNext();)
        names << it.next().captured(1);
    EXPECT_EQ(names, (QStringList{"action", "sfile", "password", "description", "email"}));
    EXPECT_TRUE(request.body.contains("name=\"action\"\r\n\r\nfile_upload\r\n"));
    EXPECT_TRUE(request.body.contains(
        "filename=\"upload.zip\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
        QByteArray("PK\x03\x04 the report's bytes", 24) + "\r\n"));
    EXPECT_TRUE(request.body.endsWith(QByteArray("--") + MCsFileUploader::kBoundary + "--\r\n"));
}

TEST_F(ReportUploadTest, RefusesAServerItCannotVerifyAndPlainHttp)
{
    MCsFileUploader uploader;
    // Without TrustedCertificate the TLS handshake fails, so the error comes from the network
    // layer and the server records no request.
    const auto [ok, aborted, error] = upload(uploader);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Network error: "))) << error.toStdString();
    EXPECT_TRUE(server_->requests().isEmpty()) << "nothing was sent to an unverified server";

    QSignalSpy finished(&uploader, &MCsFileUploader::finished);
    // Plain HTTP to port 9 is expected to end in finished(false) within the wait; the error text
    // is not checked here.
    uploader.upload(QUrl(QStringLiteral("http://127.0.0.1:9/pdf_report.php")), zip_);
    ASSERT_TRUE(finished.wait(kWaitMs));
    EXPECT_FALSE(finished.at(0).at(0).toBool());
}

TEST_F(ReportUploadTest, AbortEndsAWaitingUpload)
{
    TrustedCertificate trusted(certificateIn(certificates_.path()));
    // A silent server keeps the connection open without answering, and abort is tied to
    // requestReceived, so the abort hits an upload already waiting for its reply.
    server_->setAnswer(HttpsTestServer::Answer::Silent);
    MCsFileUploader uploader;
    QObject::connect(server_.get(), &HttpsTestServer::requestReceived, &uploader,
                     &MCsFileUploader::abort);
    const auto [ok, aborted, error] = upload(uploader);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(aborted);
}

TEST_F(ReportUploadTest, TheDialogShowsTheServersError)
{
    TrustedCertificate trusted(certificateIn(certificates_.path()));
    server_->setAnswer(HttpsTestServer::Answer::ServerError);
    const CrashReportFolder folder = makeFolder(QStringLiteral("upload"));
    writeFile(folder.filePath(CrashReportFolder::kDumpFile), "VELDAR-CRASHDUMP 1\n");
    MCsBugReportDialog dialog(folder, QStringLiteral("the crash"), server_->url().toString());
    // The dialog is given the server's base address and uploads to that address with
    // /pdf_report.php appended.
    EXPECT_EQ(dialog.uploadUrl(), server_->url(QStringLiteral("/pdf_report.php")));

    DialogAnswerer answers;
    // The answerer takes the dialogs in the order they appear: the first is only recorded, the
    // second is answered with OK.
    answers
        .then([](QWidget*) {}) // the progress dialog closes by itself
        .then(DialogAnswerer::ok());
    dialog.findChild<QPushButton*>(QStringLiteral("m_saveupload"))->click();
    // The progress dialog is up now; a fast answer could close it before the answerer's timer
    // sees it, and the error box would then take its answer and never close.
    answers.poll();
    QTRY_VERIFY_WITH_TIMEOUT(answers.seen().size() >= 2, kWaitMs);
    EXPECT_EQ(answers.seen().at(0).className, QStringLiteral("QProgressDialog"));
    EXPECT_EQ(answers.seen().at(1).title, QStringLiteral("Error"));
    EXPECT_TRUE(answers.seen().at(1).text.startsWith(QStringLiteral("Network error: ")))
        << answers.seen().at(1).text.toStdString();
    // ServerError still means the one request arrived; the error box shows the network error that
    // the server's answer causes.
    EXPECT_EQ(server_->requests().size(), 1);
}

TEST(MCsBugReportDialogTest, UploadsOnlyToAnHttpsServer)
{
    const CrashReportFolder folder = makeFolder(QStringLiteral("servers"));
    // An empty address and a plain HTTP address both leave the upload button disabled; only HTTPS
    // enables it.
    for (const auto& [address, enabled] : {std::pair{"", false},
                                           {"http://reports.example", false},
                                           {"https://reports.example", true}}) {
        MCsBugReportDialog dialog(folder, QString(), QLatin1String(address));
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("m_saveupload"))->isEnabled(),
                  enabled)
            << address;
    }
}

TEST(MCsBugReportDialogTest, SavesTheZipWhereTheUserChooses)
{
    const CrashReportFolder folder = makeFolder(QStringLiteral("save"));
    writeFile(folder.filePath(CrashReportFolder::kDumpFile), "VELDAR-CRASHDUMP 1\n");
    MCsBugReportDialog dialog(folder, QStringLiteral("the crash"), QString());
    const QString target = test::sandboxPath() + QStringLiteral("/saved.zip");
    QString proposed;
    // The chooser replaces the file dialog: it records the proposed path and returns the target
    // without asking anyone.
    dialog.setSaveFileChooser([&](QWidget*, const QString& proposal) {
        proposed = proposal;
        return target;
    });
    DialogAnswerer answers;
    answers.then(DialogAnswerer::ok());
    dialog.findChild<QPushButton*>(QStringLiteral("m_saveas"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(answers.seen().size() >= 1, kWaitMs);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The proposal is crashinfo.zip in the documents folder, or in the home folder when there is
    // no documents folder.
    EXPECT_EQ(proposed, (QDir(documents).exists() ? documents : QDir::homePath()) +
                            QStringLiteral("/crashinfo.zip"));
    EXPECT_EQ(answers.seen().at(0).text, QStringLiteral("Create report file successfully!"));
    // value(1) gives an empty string when the zip has fewer than two entries; programState.txt
    // comes second, after userinfo.txt.
    EXPECT_EQ(zipEntries(target).value(1), QStringLiteral("programState.txt"))
        << zipEntries(target).join(QLatin1Char(',')).toStdString();
}

} // namespace
