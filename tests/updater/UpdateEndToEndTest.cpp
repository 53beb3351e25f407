// A whole update over HTTPS on 127.0.0.1: the first stage downloads, verifies and unpacks,
// the second stage installs with a backup, and the converter's next start-up check finds
// nothing newer.
#include "OpensslTool.h"
#include "TestServer.h"
#include "UpdateFixture.h"

#include "app/startup/UpdateCheck.h"
#include "common/BuildInfo.h"
#include "tests/app/DialogAnswerer.h"
#include "updater/UpdaterFlow.h"

#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

using namespace veldar;
using veldar::test::DialogAnswerer;

namespace {

// Fixture for the end-to-end tests; each test gets its own config, temporary and certificate
// folders under scratch().
class UpdateEndToEndTest : public UpdateFixture
{
protected:
    void SetUp() override
    {
        // The registry files and the updater's lock stay inside the test's folders.
        for (const char* name : {"config", "tmp", "certs"})
            QDir().mkpath(scratch(QLatin1String(name)));
        // Set for each test and unset in TearDown, so later tests see the usual environment.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch(QStringLiteral("config"))));
        qputenv("TMPDIR", QFile::encodeName(scratch(QStringLiteral("tmp"))));
        ASSERT_TRUE(makeSelfSignedCertificate(scratch(QStringLiteral("certs")),
                                              QStringLiteral("IP:127.0.0.1")));
    }

    void TearDown() override
    {
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("TMPDIR");
        // SSL_CERT_FILE is set only late in the first test but is unset here after every test.
        qunsetenv("SSL_CERT_FILE");
    }

    QString certificate() const { return certificateIn(scratch(QStringLiteral("certs"))); }
};

TEST_F(UpdateEndToEndTest, CheckDownloadInstallAndTheNextCheckFindsNothingNewer)
{
    // The installed program: the updater itself and two files of the old version.
    const QString updater = appDir() + QStringLiteral("/OstraUpdater");
    // The built updater is copied into the program folder; its bytes are later compared with the
    // second stage's copy.
    ASSERT_TRUE(QFile::copy(QStringLiteral(OSTRA_UPDATER_EXECUTABLE), updater));
    // The publisher's key, installed beside the programs as the package does.
    const QString keyFile =
        appDir() + QLatin1Char('/') + QLatin1String(UpdaterFlow::kPublicKeyFile);
    writeFile(keyFile, publicKey());
    writeFile(appDir() + QStringLiteral("/Veldar.txt"), "old program");
    writeFile(appDir() + QStringLiteral("/cmap/cmap_korea.so"), "old korean map");
    // Taken before anything runs, to show that the first stage changes the program folder only by
    // adding the second-stage copy.
    QMap<QString, QByteArray> before = snapshot(appDir());

    // The new version, published where this build's update check looks for it.
    TestServer server(serverRoot(), certificate(), keyIn(scratch(QStringLiteral("certs"))));
    // Without a port, everything after this would only fail on connection errors.
    ASSERT_TRUE(server.running());
    const QString base = server.url(QStringLiteral("/"));
    const QString updateUrl =
        UpdateCheck::updateAddress(base, QLatin1String(BuildInfo::kBuildIdentifier));
    // The manifest goes into the server folder that matches the update URL's path; file names are
    // appended directly, which relies on that path ending in a slash.
    const QString channel = serverRoot() + QUrl(updateUrl).path();
    const QList<TestFile> files = {{QStringLiteral("Veldar.txt"), "new program"},
                                   {QStringLiteral("cmap/cmap_korea.so"), "new korean map"},
                                   {QStringLiteral("help/manual.txt"), "a manual"}};
    const QString registryOps = QStringLiteral(
        "<RegKeyOperations>"
        "<regkey rootLib=\"2147483649\" path=\"Software\\Ostra Laboratory\\Update Test\" "
        "accessFlag=\"983103\" operation=\"create\" objType=\"REG_SZ\">"
        "<value_name>Installed</value_name><new_value>%1</new_value></regkey>"
        "<regkey rootLib=\"7\" path=\"Software\\Ostra Laboratory\\Update Test\" "
        "accessFlag=\"983103\" operation=\"alter\" objType=\"REG_DWORD\">"
        "<value_name>Build</value_name><new_value>45</new_value></regkey>"
        "</RegKeyOperations>");
    const QString newVersion = UpdateCheck::currentVersion(
        QLatin1String(BuildInfo::kBuildIdentifier), QLatin1String(BuildInfo::kVersion));
    QByteArray manifest = publish(files, server.url(QString()), registryOps.arg(newVersion));
    // The published version is replaced by this build's current version, so after installing, the
    // next start-up check finds nothing newer.
    manifest.replace("1_0_20240101.200", newVersion.toUtf8());
    writeFile(channel + QStringLiteral("updateInfo.xml"), manifest);
    sign(channel + QStringLiteral("updateInfo.xml"));

    // First stage: the user accepts the update and confirms the completed download.
    UpdaterEnvironment env;
    env.programFolder = appDir();
    env.lockFolder = scratch(QStringLiteral("tmp"));
    env.caFile = certificate();
    env.publicKey = publicKey();
    QString stageProgram;
    QStringList stageArgs;
    // Records the second stage's command instead of starting it and reports success, so the test
    // can run that stage itself.
    env.startSecondStage = [&](const QString& program, const QStringList& args) {
        stageProgram = program;
        stageArgs = args;
        return true;
    };
    {
        DialogAnswerer answers;
        // The first dialog is answered by pressing m_update and the second by OK; seen() then
        // confirms they were the update-info dialog and the "Completed!" one.
        answers.then(DialogAnswerer::click("m_update")).then(DialogAnswerer::ok());
        const QString olderVersion =
            QString(newVersion)
                .replace(QRegularExpression(QStringLiteral("\\.\\d+$")), QStringLiteral(".44"));
        EXPECT_EQ(UpdaterFlow(env).run(
                      {QStringLiteral("checkonly"), QStringLiteral("updateurl=") + updateUrl,
                       QStringLiteral("currVersion=") + olderVersion, QStringLiteral("lang=en"),
                       QStringLiteral("nocdn"), QStringLiteral("silenceMode")}),
                  UpdaterFlow::kDone);
        ASSERT_EQ(answers.seen().size(), 2);
        EXPECT_EQ(answers.seen()[0].className, QStringLiteral("veldar::MCsUpdateInfo"));
        EXPECT_EQ(answers.seen()[1].title, QStringLiteral("Completed!"));
    }
    EXPECT_EQ(stageProgram, appDir() + QStringLiteral("/OstraUpdater_c"));
    // The second stage gets the update command and keeps the language and silence flags of the
    // first run.
    EXPECT_EQ(stageArgs, QStringList({"update", "lang=en", "silenceMode"}));
    EXPECT_EQ(readFile(stageProgram), readFile(updater));
    EXPECT_TRUE(QFileInfo(stageProgram).isExecutable());
    // Verified and unpacked, nothing installed yet.
    for (const TestFile& file : files)
        EXPECT_EQ(readFile(folders().staging() + QStringLiteral("/[APP_DIR]/") + file.name),
                  file.content)
            << file.name.toStdString();
    before.insert(QStringLiteral("OstraUpdater_c"), readFile(stageProgram));
    EXPECT_EQ(snapshot(appDir()), before);

    // Second stage: the installation runs, then the user presses Next.
    QMap<QString, QByteArray> backup;
    {
        DialogAnswerer answers;
        // The backup is snapshotted while the last dialog is still open, because once the flow
        // returns the backup folder is gone, as checked below.
        answers.then([&](QWidget* dialog) {
            backup = snapshot(folders().backup());
            DialogAnswerer::click("m_next")(dialog);
        });
        EXPECT_EQ(UpdaterFlow(env).run(stageArgs), UpdaterFlow::kDone);
        // Zero pending means the single queued answer was used.
        EXPECT_EQ(answers.pending(), 0);
    }
    EXPECT_EQ(backup.value(QStringLiteral("[APP_DIR]/Veldar.txt")), "old program");
    EXPECT_EQ(backup.value(QStringLiteral("[APP_DIR]/cmap/cmap_korea.so")), "old korean map");

    // snapshot() lists folders with the "<dir>" marker; the map must match exactly, so any stray
    // file fails the test, and OstraUpdater_c is still present at this point.
    QMap<QString, QByteArray> expected = {
        {QStringLiteral("OstraUpdater"), readFile(updater)},
        {QStringLiteral("OstraUpdater_c"), readFile(updater)},
        {QLatin1String(UpdaterFlow::kPublicKeyFile), publicKey()},
        {QStringLiteral("Veldar.txt"), "new program"},
        {QStringLiteral("cmap"), "<dir>"},
        {QStringLiteral("cmap/cmap_korea.so"), "new korean map"},
        {QStringLiteral("help"), "<dir>"},
        {QStringLiteral("help/manual.txt"), "a manual"},
    };
    EXPECT_EQ(snapshot(appDir()), expected);
    EXPECT_FALSE(QFileInfo::exists(folders().staging()));
    EXPECT_FALSE(QFileInfo::exists(folders().backup()));

    // Both registry operations of the manifest are read back from the same key under CurrentUser:
    // the string from the first and the DWORD 45 from the second.
    const std::unique_ptr<Registry> registry = Registry::createForPlatform();
    const std::unique_ptr<RegistryKey> key = registry->openKey(
        RegistryRoot::CurrentUser, QStringLiteral("Software\\Ostra Laboratory\\Update Test"));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readString(QStringLiteral("Installed")), newVersion);
    EXPECT_EQ(key->readDword(QStringLiteral("Build")), 45u);

    // The converter's next start: the real updater, started by its check, finds this build
    // current, and the left-over second stage is gone.
    qputenv("SSL_CERT_FILE", QFile::encodeName(certificate()));
    const UpdateCheck::Outcome next = UpdateCheck(appDir(), base, QStringLiteral("en")).run(true);
    EXPECT_TRUE(next.ran);
    EXPECT_EQ(next.exitCode, UpdaterFlow::kNoNewerVersion);
    EXPECT_FALSE(QFileInfo::exists(stageProgram));
    // Over the whole test, exactly two requests for the manifest reached the server.
    EXPECT_EQ(
        server.requestedPaths().count(QUrl(updateUrl).path() + QStringLiteral("updateInfo.xml")),
        2);
}

// With an empty server address, the check does nothing at all: the updater does not run, the exit
// code is 0, and even a leftover OstraUpdater_c is kept.
TEST_F(UpdateEndToEndTest, WithoutAServerAddressNothingIsStarted)
{
    const QString updater = appDir() + QStringLiteral("/OstraUpdater");
    ASSERT_TRUE(QFile::copy(QStringLiteral(OSTRA_UPDATER_EXECUTABLE), updater));
    writeFile(appDir() + QStringLiteral("/OstraUpdater_c"), "left over");
    const UpdateCheck::Outcome outcome =
        UpdateCheck(appDir(), QString(), QStringLiteral("en")).run(true);
    EXPECT_FALSE(outcome.ran);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(QFileInfo::exists(appDir() + QStringLiteral("/OstraUpdater_c")))
        << "nothing at all happens without an address";
    EXPECT_FALSE(QFileInfo::exists(folders().staging()));

    // A missing updater is logged and never fatal.
    QFile::remove(updater);
    // The address is well formed but the updater binary has been removed, so the check reports
    // that it did not run rather than failing the test.
    EXPECT_FALSE(UpdateCheck(appDir(), QStringLiteral("https://127.0.0.1:1/"), QStringLiteral("en"))
                     .run(true)
                     .ran);
}

} // namespace
