// The OstraUpdater program's command line, exit codes and dialogs, run in this process with
// the dialogs answered by the test, and through the built program where no dialog appears.
#include "OpensslTool.h"
#include "TestServer.h"
#include "UpdateFixture.h"

#include "tests/app/DialogAnswerer.h"
#include "tests/support/WarningCapture.h"
#include "updater/UpdaterArguments.h"
#include "updater/UpdaterFlow.h"

#include "platform/NamedLock.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/stat.h>
#include <unistd.h>

using namespace veldar;
using veldar::test::DialogAnswerer;

namespace {

TEST(UpdaterArgumentsTest, SplitsAtTheFirstEqualsAndTheFirstCommandDecides)
{
    // Each argument splits at its first '=': "lang=de=x" gives lang "de=x", and the later
    // "lang=cn=y" wins. "=x" is kept as a key with an empty value, and the empty part of "a,,b" is
    // dropped.
    const UpdaterArguments args({"lang=de=x", "=x", "filename=a,,b", "silenceMode", "lang=cn=y"});
    EXPECT_EQ(args.language(), QStringLiteral("cn=y"));
    EXPECT_TRUE(args.has(QStringLiteral("=x")));
    EXPECT_EQ(args.value(QStringLiteral("=x"), QStringLiteral("unset")), QString());
    EXPECT_EQ(args.fileNames(), QStringList({"a", "b"}));
    EXPECT_TRUE(args.silent());
    EXPECT_FALSE(args.debug());
    // With no lang argument the language falls back to "en".
    EXPECT_EQ(UpdaterArguments({}).language(), QStringLiteral("en"));

    using C = UpdaterArguments::Command;
    // The table expects help to beat checkonly, and downloadspec or checkonly to beat update.
    // Unknown words such as "restore", and a capitalized "Checkonly", leave the version box.
    const struct
    {
        QStringList args;
        C command;
    } cases[] = {
        {{}, C::VersionBox},
        {{"restore"}, C::VersionBox},
        {{"Checkonly"}, C::VersionBox},
        {{"checkonly", "help"}, C::Help},
        {{"update", "downloadspec"}, C::DownloadSpec},
        {{"update", "updatespec", "checkonly"}, C::CheckOnly},
        {{"update"}, C::Update},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdaterArguments(c.args).command(), c.command) << c.args.join(' ').toStdString();
}

/// A program folder, an update server on 127.0.0.1 and the updater's flow over them.
class UpdaterFlowTest : public UpdateFixture
{
protected:
    // The lock folder stands in for the temporary folder, so tests can place or hold locks there.
    UpdaterFlowTest() { QDir().mkpath(lockFolder()); }

    QString lockFolder() const { return scratch(QStringLiteral("locks")); }

    // The environment runs the flow against this fixture's folders and key and writes its text
    // output into usage_.
    UpdaterEnvironment environment()
    {
        UpdaterEnvironment env;
        env.programFolder = appDir();
        env.lockFolder = lockFolder();
        env.out = &out_;
        env.publicKey = publicKey();
        // The second stage is only recorded, never started, so tests can check whether and how it
        // would have been launched. The lambda captures this, so the environment must not outlive
        // the fixture.
        env.startSecondStage = [this](const QString& program, const QStringList& args) {
            secondStage_ = program;
            secondStageArgs_ = args;
            return true;
        };
        return env;
    }

    int runFlow(const QStringList& args) { return UpdaterFlow(environment()).run(args); }

    /// Publishes a one-file update whose manifest carries `version` and `extra` elements.
    void publishVersion(const QString& baseUrl, const QString& version,
                        const QString& extra = QString())
    {
        QByteArray manifest = publish({{QStringLiteral("Veldar.txt"), "new"}}, baseUrl, extra);
        // Changing the version changes the signed bytes, so the manifest is rewritten and signed
        // again. Without the new signature the flow would refuse it as unsigned.
        manifest.replace("1_0_20240101.200", version.toUtf8());
        writeFile(serverRoot() + QStringLiteral("/updateInfo.xml"), manifest);
        sign(serverRoot() + QStringLiteral("/updateInfo.xml"));
    }

    QString usage_;
    // out_ is declared after usage_, so the string it writes into exists before the stream is
    // built.
    QTextStream out_{&usage_};
    QString secondStage_;
    QStringList secondStageArgs_;
};

struct ExitCase
{
    const char* name;
    const char* manifest; ///< "" none; "corrupt"; otherwise the manifest's ProductVersion
    const char* extra;    ///< further manifest elements
    QStringList args;     ///< updateurl is added
    int code;
    // Each expected box is answered with OK, and the boxes actually seen must match this list in
    // order.
    QStringList boxes; ///< "title|text" of every window shown
};

TEST_F(UpdaterFlowTest, ExitCodesOfTheFirstStage)
{
    const ExitCase cases[] = {
        {"no manifest on the server", "", "", {"checkonly", "currVersion=1_0_20230101.100"}, 1, {}},
        {"corrupt manifest",
         "corrupt",
         "",
         {"checkonly", "currVersion=1_0_20230101.100"},
         2,
         {"Error|File updateInfo.xml is corrupted!"}},
        {"updater too old",
         "1_0_20240101.200",
         "<minUpdatorVersion>20990101</minUpdatorVersion>",
         {"checkonly", "currVersion=1_0_20230101.100"},
         3,
         {"Error|Current Updater Version is not high enough!"}},
        {"not newer, silent",
         "1_0_20240101.200",
         "",
         {"checkonly", "currVersion=1_0_20250101.200", "silenceMode"},
         5,
         {}},
        {"not newer",
         "1_0_20240101.200",
         "",
         {"checkonly", "currVersion=1_0_20250101.200"},
         5,
         {"Note!|No newer version is available!"}},
        {"other part count",
         "1_0_20240101.200",
         "",
         {"checkonly", "currVersion=1_20230101.100", "silenceMode"},
         5,
         {}},
        {"not a release",
         "1_0_20240101.200",
         "<state>beta</state>",
         {"checkonly", "currVersion=1_0_20230101.100", "silenceMode"},
         5,
         {}},
        {"help with checkonly",
         "1_0_20240101.200",
         "",
         {"help", "checkonly", "currVersion=1_0_20230101.100"},
         0,
         {}},
        {"no arguments", "", "", {}, 0, {"Ostra Updater|Version :20140407.54"}},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The server root and staging folder are wiped for each case, so no manifest, signature or
        // staged file from an earlier case is seen.
        QDir(serverRoot()).removeRecursively();
        QDir(folders().staging()).removeRecursively();
        QDir().mkpath(serverRoot());
        TestServer server(serverRoot());
        ASSERT_TRUE(server.running());
        const QString manifest = QLatin1String(c.manifest);
        if (manifest == QLatin1String("corrupt")) {
            // The unclosed XML is signed with the real key, so it passes the signature check and
            // fails only at parsing, which gives 2.
            writeFile(serverRoot() + QStringLiteral("/updateInfo.xml"), "<OSTRA_ROOT><oops>");
            sign(serverRoot() + QStringLiteral("/updateInfo.xml"));
        } else if (!manifest.isEmpty())
            publishVersion(server.url(QString()), manifest, QLatin1String(c.extra));

        usage_.clear();
        DialogAnswerer answers;
        for (int i = 0; i < c.boxes.size(); ++i)
            answers.then(DialogAnswerer::ok());
        QStringList args = c.args;
        // The no-arguments case must stay empty to reach the version box, so the update URL is
        // added only when there are other arguments.
        if (!args.isEmpty()) args << QStringLiteral("updateurl=") + server.url(QStringLiteral("/"));
        EXPECT_EQ(runFlow(args), c.code);

        QStringList seen;
        for (const DialogAnswerer::Seen& box : answers.seen())
            seen << box.title + QLatin1Char('|') + box.text;
        EXPECT_EQ(seen, c.boxes);
        const bool help = args.contains(QStringLiteral("help"));
        // The usage text goes to the environment's stream, so it appears exactly when help was
        // asked.
        EXPECT_EQ(usage_.startsWith(QLatin1String("Function example: \n\t1. checkonly\n")), help);
        if (help) {
            EXPECT_TRUE(usage_.endsWith(QLatin1String("\t3. update\n\tOstraUpdater update\n\n")));
            EXPECT_TRUE(server.requestedPaths().isEmpty()) << "help does nothing else";
        }
        // No first-stage outcome in this table may launch the second stage.
        EXPECT_TRUE(secondStage_.isEmpty());
    }
}

// Only a manifest signed with the publisher's key is acted on; a build without a key acts on
// none. Whoever can answer for the server (any trusted certificate) decides nothing.
TEST_F(UpdaterFlowTest, OnlyAManifestSignedWithTheBuildsKeyIsUsed)
{
    TestServer server(serverRoot());
    const QString otherKeys = scratch(QStringLiteral("other-keys"));
    QDir().mkpath(otherKeys);
    // A second, unrelated key signs the "other key" case, so that signature is well formed but
    // from the wrong signer.
    ASSERT_TRUE(
        runOpenssl({"genpkey", "-algorithm", "ed25519", "-out", otherKeys + "/private.pem"}));
    const QString signature = serverRoot() + QStringLiteral("/updateInfo.xml.sig");
    struct Case
    {
        const char* name;
        bool buildHasKey;
        const char* signature; ///< "good", "none", "other bytes", "other key", "garbage"
        int code;
        bool requested; ///< the server was asked at all
    };
    const Case cases[] = {
        {"signed", true, "good", UpdaterFlow::kNoNewerVersion, true},
        {"unsigned", true, "none", UpdaterFlow::kFailed, true},
        {"signature of other bytes", true, "other bytes", UpdaterFlow::kFailed, true},
        {"signed with another key", true, "other key", UpdaterFlow::kFailed, true},
        {"not a signature", true, "garbage", UpdaterFlow::kFailed, true},
        {"a build without a key", false, "good", UpdaterFlow::kFailed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folders().staging()).removeRecursively();
        // Each case starts from a fresh, correctly signed manifest, then spoils only its signature
        // file.
        publishVersion(server.url(QString()), QStringLiteral("1_0_20240101.200"));
        const QString sig = QLatin1String(c.signature);
        if (sig == QLatin1String("none")) {
            QFile::remove(signature);
        } else if (sig == QLatin1String("other bytes")) {
            const QString other = scratch(QStringLiteral("other.xml"));
            writeFile(other, "<OSTRA_ROOT/>");
            sign(other);
            // QFile::copy does not overwrite an existing file, so the good signature is removed
            // first.
            QFile::remove(signature);
            QFile::copy(other + QStringLiteral(".sig"), signature);
        } else if (sig == QLatin1String("other key")) {
            ASSERT_TRUE(
                runOpenssl({"pkeyutl", "-sign", "-inkey", otherKeys + "/private.pem", "-rawin",
                            "-in", serverRoot() + "/updateInfo.xml", "-out", signature}));
        } else if (sig == QLatin1String("garbage")) {
            // 64 bytes that are no signature for these bytes.
            writeFile(signature, QByteArray(64, 'x'));
        }
        // The request count is taken before the run, so only this run's requests are judged.
        const int before = int(server.requests().size());
        UpdaterEnvironment env = environment();
        if (!c.buildHasKey) env.publicKey.clear();
        const veldar::test::WarningCapture warnings;
        // currVersion 1_0_20250101.100 is newer than the published 1_0_20240101.200, so a verified
        // manifest ends with kNoNewerVersion.
        const int code = UpdaterFlow(env).run(
            {QStringLiteral("checkonly"), QStringLiteral("updateurl=") + server.url("/"),
             QStringLiteral("currVersion=1_0_20250101.100"), QStringLiteral("silenceMode")});
        EXPECT_EQ(code, c.code);
        // A build without a key refuses before contacting the server at all.
        EXPECT_EQ(server.requests().size() > before, c.requested);
        EXPECT_EQ(QFileInfo::exists(folders().manifestFile()), c.code != UpdaterFlow::kFailed)
            << "nothing unverified is kept";
        if (!c.buildHasKey) {
            EXPECT_EQ(warnings.lines(),
                      QStringList{"This build has no update key: it installs no update."});
        }
    }

    // The second stage checks the staged manifest again: one changed after its check (or a
    // build without a key) installs nothing.
    publishVersion(server.url(QString()), QStringLiteral("1_0_20240101.200"));
    // The staged manifest differs from the signed bytes by one word, yet carries their valid
    // signature.
    stage(readFile(serverRoot() + QStringLiteral("/updateInfo.xml")).replace("Veldar", "Evil"));
    QFile::copy(signature, folders().manifestFile() + QStringLiteral(".sig"));
    // A staged file and the old program file are laid out, so any install would show in
    // Veldar.txt.
    writeFile(folders().staging() + QStringLiteral("/[APP_DIR]/Veldar.txt"), "new");
    writeFile(appDir() + QStringLiteral("/Veldar.txt"), "old");
    for (const bool buildHasKey : {true, false}) {
        UpdaterEnvironment env = environment();
        if (!buildHasKey) env.publicKey.clear();
        DialogAnswerer answers;
        answers.then(DialogAnswerer::ok());
        // With a key the changed manifest fails its check, giving kCorrupt; without a key nothing
        // is acted on, giving kFailed. The file is unchanged after the first run, so the second
        // run sees the same state.
        EXPECT_EQ(UpdaterFlow(env).run({QStringLiteral("update"), QStringLiteral("silenceMode")}),
                  buildHasKey ? UpdaterFlow::kCorrupt : UpdaterFlow::kFailed);
        EXPECT_EQ(readFile(appDir() + QStringLiteral("/Veldar.txt")), "old");
    }
}

TEST_F(UpdaterFlowTest, AnotherUpdaterHoldingTheLockEndsTheProgramWithOne)
{
    // The program's lock lives in the user's private folder of its temporary folder.
    const QString privateFolder = lockFolder() + QStringLiteral("/veldar-%1").arg(::getuid());
    ASSERT_TRUE(QDir().mkpath(privateFolder));
    // The folder is made owner-only, as a user's private lock folder is.
    QFile::setPermissions(privateFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The lock is held by this test process under the updater's lock name, in the folder the built
    // program will look in.
    NamedLock held(QLatin1String(UpdaterFlow::kLockName), privateFolder);
    ASSERT_TRUE(held.acquire(1));
    QProcess updater;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child's TMPDIR points at the lock folder, so it looks for its private folder under it;
    // the offscreen platform lets it start without a display.
    env.insert(QStringLiteral("TMPDIR"), lockFolder());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    updater.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    updater.start(QStringLiteral(OSTRA_UPDATER_EXECUTABLE),
                  {QStringLiteral("checkonly"), QStringLiteral("updateurl=http://127.0.0.1:1/")});
    ASSERT_TRUE(updater.waitForFinished(10000));
    EXPECT_EQ(updater.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(updater.exitCode(), 1);
    // The elapsed time shows the program retried before giving up, rather than failing at once.
    EXPECT_GE(clock.elapsed(), 1100) << "12 tries of 100 ms";

    // Once the lock is free the same command goes on (and fails at the closed port).
    held.release();
    EXPECT_EQ(runFlow({QStringLiteral("checkonly"), QStringLiteral("updateurl=http://127.0.0.1:1/"),
                       QStringLiteral("silenceMode")}),
              1);
}

// Another user (root here) plants the lock file where every user's lock used to be, in the
// shared temporary folder, naming a process that runs for good. The updater run by an ordinary
// user takes its own lock in its private folder and goes on (here to find its folder not
// writable: 5); it used to wait for the planted lock and give up (1) at every start.
TEST_F(UpdaterFlowTest, ALockFilePlantedByAnotherUserDoesNotStopTheUpdater)
{
    // Dropping to another user needs root and setpriv, so the test is skipped elsewhere.
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (::geteuid() != 0 || setpriv.isEmpty()) GTEST_SKIP() << "needs root and setpriv";
    QTemporaryDir shared;
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0); // like /tmp
    // The planted lock file is written by root, so the ordinary user below can read it but not
    // remove it.
    writeFile(shared.filePath(QStringLiteral("OSTRA_UPDATER.lock")),
              "1\nOstraUpdater\n" + QSysInfo::machineHostName().toUtf8() + "\n");

    QProcess updater;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), shared.path());
    // HOME and TMPDIR both point at the shared folder, so the user's private lock folder must be
    // made inside it.
    env.insert(QStringLiteral("HOME"), shared.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    updater.setProcessEnvironment(env);
    // setpriv runs the updater as uid and gid 65534 with no extra groups, standing in for an
    // ordinary user.
    updater.start(setpriv,
                  {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                   QStringLiteral("--clear-groups"), QStringLiteral(OSTRA_UPDATER_EXECUTABLE),
                   QStringLiteral("checkonly"), QStringLiteral("updateurl=http://127.0.0.1:1/"),
                   QStringLiteral("silenceMode")});
    ASSERT_TRUE(updater.waitForFinished(30000));
    const QString errors = QString::fromLocal8Bit(updater.readAllStandardError());
    EXPECT_EQ(updater.exitCode(), UpdaterFlow::kNoNewerVersion) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("Another updater is running")));
    // The private folder's owner shows the updater made its own folder instead of using the
    // planted file.
    EXPECT_EQ(QFileInfo(shared.filePath(QStringLiteral("veldar-65534"))).ownerId(), 65534u)
        << "the lock lived in the user's own folder";
}

TEST_F(UpdaterFlowTest, TheLanguageArgumentPicksTheTranslation)
{
    const struct
    {
        const char* lang;
        QString title; ///< of the version box
    } cases[] = {
        {"lang=en", "Ostra Updater"},
        {"lang=cn", "Ostra 更新程序"},
        {"lang=zh", "Ostra 更新程序"},
        {"lang=fr", "Programme de mise à jour Ostra"},
        {"lang=jp", "Ostra 更新プログラム"},
        {"lang=xx", "Ostra Updater"}, // none: English
    };
    for (const auto& c : cases) {
        DialogAnswerer answers;
        answers.then(DialogAnswerer::ok());
        // The language argument alone leads to the version box, which ends with kDone after its
        // one box is answered.
        EXPECT_EQ(runFlow({QLatin1String(c.lang)}), UpdaterFlow::kDone);
        // Exactly one box must appear, so the title compared is the version box's.
        ASSERT_EQ(answers.seen().size(), 1);
        EXPECT_EQ(answers.seen()[0].title, c.title) << c.lang;
    }
}

TEST_F(UpdaterFlowTest, HelpPrintsTheUsageAndEndsWithoutADisplayOrWaiting)
{
    // Held by another updater, which would end the program with 1: help needs no lock.
    NamedLock held(QLatin1String(UpdaterFlow::kLockName), lockFolder());
    ASSERT_TRUE(held.acquire(1));
    QProcess updater;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), lockFolder());
    // A terminal without a display: a window program cannot even start here.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    updater.setProcessEnvironment(env);
    updater.start(QStringLiteral(OSTRA_UPDATER_EXECUTABLE),
                  {QStringLiteral("checkonly"), QStringLiteral("help")});
    ASSERT_TRUE(updater.waitForFinished(10000));
    EXPECT_EQ(updater.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(updater.exitCode(), 0) << updater.readAllStandardError().toStdString();
    // The usage must reach the real standard output, the stream a terminal user sees.
    const QByteArray usage = updater.readAllStandardOutput();
    EXPECT_TRUE(usage.startsWith("Function example: \n\t1. checkonly\n")) << usage.toStdString();
    EXPECT_TRUE(usage.endsWith("\t3. update\n\tOstraUpdater update\n\n"));
}

TEST_F(UpdaterFlowTest, ASecondStageThatCannotStartDoesNotEndTheConverter)
{
    // The program folder holds an updater program for the flow to copy for its second stage.
    writeFile(appDir() + QStringLiteral("/OstraUpdater"), "the updater");
    TestServer server(serverRoot());
    publishVersion(server.url(QString()), QStringLiteral("1_0_20240101.200"));
    UpdaterEnvironment env = environment();
    // The launch fails, so the flow has to recover within the first stage.
    env.startSecondStage = [](const QString&, const QStringList&) { return false; };
    DialogAnswerer answers;
    // The first answer clicks the update button in the notification; the OK then closes the box
    // that reports the failed start.
    answers.then(DialogAnswerer::click("m_update")).then(DialogAnswerer::ok());
    EXPECT_EQ(UpdaterFlow(env).run({QStringLiteral("checkonly"),
                                    QStringLiteral("updateurl=") + server.url(QStringLiteral("/")),
                                    QStringLiteral("currVersion=1_0_20230101.100")}),
              UpdaterFlow::kIgnored);
    EXPECT_EQ(answers.pending(), 0);
    // The test expects the copy OstraUpdater_c, holding the updater's bytes, to be left in the
    // program folder.
    EXPECT_EQ(readFile(appDir() + QStringLiteral("/OstraUpdater_c")), "the updater");
}

TEST_F(UpdaterFlowTest, APackagedOrUnwritableFolderIsLeftToThePackageManager)
{
    TestServer server(serverRoot());
    publishVersion(server.url(QString()), QStringLiteral("1_0_20240101.200"));
    const QStringList commands[] = {
        {QStringLiteral("checkonly"), QStringLiteral("currVersion=1_0_20230101.100")},
        {QStringLiteral("downloadspec"), QStringLiteral("filename=Veldar.txt")},
        {QStringLiteral("update")},
    };
    // Each code matches the command at the same index: checkonly reports no newer version, and
    // downloadspec and update report a failure.
    const int codes[] = {UpdaterFlow::kNoNewerVersion, UpdaterFlow::kFailed, UpdaterFlow::kFailed};
    for (const bool packaged : {true, false}) {
        // As root the read-only folder would still be writable, so that case would not test
        // anything.
        if (!packaged && ::geteuid() == 0) continue; // root writes everywhere
        SCOPED_TRACE(packaged ? "owned by a package" : "not writable");
        UpdaterEnvironment env = environment();
        QString asked;
        // The callback records which folder the flow asked about and answers as a package manager
        // would.
        env.packageOwned = [&](const QString& folder) {
            asked = folder;
            return packaged;
        };
        // Removing the owner's write permission makes the program folder unwritable for the second
        // case.
        if (!packaged) QFile::setPermissions(appDir(), QFile::ReadOwner | QFile::ExeOwner);
        for (int i = 0; i < 3; ++i) {
            // An answerer with no queued answers; the check below requires that no box appeared at
            // all.
            DialogAnswerer answers; // nothing may be shown
            EXPECT_EQ(
                UpdaterFlow(env).run(commands[i] + QStringList{QStringLiteral("updateurl=") +
                                                               server.url(QStringLiteral("/"))}),
                codes[i])
                << commands[i].join(' ').toStdString();
            EXPECT_TRUE(answers.seen().isEmpty());
        }
        // Write permission is restored before the checks, so later cases and the temporary
        // folder's removal can write there.
        QFile::setPermissions(appDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(asked, appDir());
        // Neither refusal contacts the server or leaves a staging or backup folder behind.
        EXPECT_TRUE(server.requestedPaths().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(folders().staging()));
        EXPECT_FALSE(QFileInfo::exists(folders().backup()));
    }
}

} // namespace
