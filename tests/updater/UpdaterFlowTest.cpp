// The OstraUpdater program's command line, exit codes and dialogs, run in this process with
// the dialogs answered by the test, and through the built program where no dialog appears.
#include "TestServer.h"
#include "UpdateFixture.h"

#include "tests/app/DialogAnswerer.h"
#include "updater/UpdaterArguments.h"
#include "updater/UpdaterFlow.h"

#include "platform/NamedLock.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

#include <unistd.h>

using namespace veldar;
using veldar::test::DialogAnswerer;

namespace {

TEST(UpdaterArgumentsTest, SplitsAtTheFirstEqualsAndTheFirstCommandDecides)
{
    const UpdaterArguments args({"lang=de=x", "=x", "filename=a,,b", "silenceMode", "lang=cn=y"});
    EXPECT_EQ(args.language(), QStringLiteral("cn=y"));
    EXPECT_TRUE(args.has(QStringLiteral("=x")));
    EXPECT_EQ(args.value(QStringLiteral("=x"), QStringLiteral("unset")), QString());
    EXPECT_EQ(args.fileNames(), QStringList({"a", "b"}));
    EXPECT_TRUE(args.silent());
    EXPECT_FALSE(args.debug());
    EXPECT_EQ(UpdaterArguments({}).language(), QStringLiteral("en"));

    using C = UpdaterArguments::Command;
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
    UpdaterFlowTest() { QDir().mkpath(lockFolder()); }

    QString lockFolder() const { return scratch(QStringLiteral("locks")); }

    UpdaterEnvironment environment()
    {
        UpdaterEnvironment env;
        env.programFolder = appDir();
        env.lockFolder = lockFolder();
        env.out = &out_;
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
        manifest.replace("1_0_20240101.200", version.toUtf8());
        writeFile(serverRoot() + QStringLiteral("/updateInfo.xml"), manifest);
    }

    QString usage_;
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
        QDir(serverRoot()).removeRecursively();
        QDir(folders().staging()).removeRecursively();
        QDir().mkpath(serverRoot());
        TestServer server(serverRoot());
        ASSERT_TRUE(server.running());
        const QString manifest = QLatin1String(c.manifest);
        if (manifest == QLatin1String("corrupt"))
            writeFile(serverRoot() + QStringLiteral("/updateInfo.xml"), "<OSTRA_ROOT><oops>");
        else if (!manifest.isEmpty())
            publishVersion(server.url(QString()), manifest, QLatin1String(c.extra));

        usage_.clear();
        DialogAnswerer answers;
        for (int i = 0; i < c.boxes.size(); ++i)
            answers.then(DialogAnswerer::ok());
        QStringList args = c.args;
        if (!args.isEmpty()) args << QStringLiteral("updateurl=") + server.url(QStringLiteral("/"));
        EXPECT_EQ(runFlow(args), c.code);

        QStringList seen;
        for (const DialogAnswerer::Seen& box : answers.seen())
            seen << box.title + QLatin1Char('|') + box.text;
        EXPECT_EQ(seen, c.boxes);
        const bool help = args.contains(QStringLiteral("help"));
        EXPECT_EQ(usage_.startsWith(QLatin1String("Function example: \n\t1. checkonly\n")), help);
        if (help) {
            EXPECT_TRUE(usage_.endsWith(QLatin1String("\t3. update\n\tOstraUpdater update\n\n")));
            EXPECT_TRUE(server.requestedPaths().isEmpty()) << "help does nothing else";
        }
        EXPECT_TRUE(secondStage_.isEmpty());
    }
}

TEST_F(UpdaterFlowTest, AnotherUpdaterHoldingTheLockEndsTheProgramWithOne)
{
    NamedLock held(QLatin1String(UpdaterFlow::kLockName), lockFolder());
    ASSERT_TRUE(held.acquire(1));
    QProcess updater;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
    EXPECT_GE(clock.elapsed(), 1100) << "12 tries of 100 ms";

    // Once the lock is free the same command goes on (and fails at the closed port).
    held.release();
    EXPECT_EQ(runFlow({QStringLiteral("checkonly"), QStringLiteral("updateurl=http://127.0.0.1:1/"),
                       QStringLiteral("silenceMode")}),
              1);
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
        EXPECT_EQ(runFlow({QLatin1String(c.lang)}), UpdaterFlow::kDone);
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
    const QByteArray usage = updater.readAllStandardOutput();
    EXPECT_TRUE(usage.startsWith("Function example: \n\t1. checkonly\n")) << usage.toStdString();
    EXPECT_TRUE(usage.endsWith("\t3. update\n\tOstraUpdater update\n\n"));
}

TEST_F(UpdaterFlowTest, ASecondStageThatCannotStartDoesNotEndTheConverter)
{
    writeFile(appDir() + QStringLiteral("/OstraUpdater"), "the updater");
    TestServer server(serverRoot());
    publishVersion(server.url(QString()), QStringLiteral("1_0_20240101.200"));
    UpdaterEnvironment env = environment();
    env.startSecondStage = [](const QString&, const QStringList&) { return false; };
    DialogAnswerer answers;
    answers.then(DialogAnswerer::click("m_update")).then(DialogAnswerer::ok());
    EXPECT_EQ(UpdaterFlow(env).run({QStringLiteral("checkonly"),
                                    QStringLiteral("updateurl=") + server.url(QStringLiteral("/")),
                                    QStringLiteral("currVersion=1_0_20230101.100")}),
              UpdaterFlow::kIgnored);
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(readFile(appDir() + QStringLiteral("/OstraUpdater_c")), "the updater");
}

TEST_F(UpdaterFlowTest, AFolderTheUserCannotWriteIsLeftToThePackageManager)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    TestServer server(serverRoot());
    publishVersion(server.url(QString()), QStringLiteral("1_0_20240101.200"));
    QFile::setPermissions(appDir(), QFile::ReadOwner | QFile::ExeOwner);
    const int code = runFlow({QStringLiteral("checkonly"),
                              QStringLiteral("updateurl=") + server.url(QStringLiteral("/")),
                              QStringLiteral("currVersion=1_0_20230101.100")});
    QFile::setPermissions(appDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(code, UpdaterFlow::kNoNewerVersion);
    EXPECT_TRUE(server.requestedPaths().isEmpty());
}

} // namespace
