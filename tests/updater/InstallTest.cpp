#include "updater/core/InstallQuestions.h"
#include "updater/core/MCsXMLActionExecutor.h"
#include "updater/core/ManifestMacros.h"

#include "platform/IniRegistry.h"
#include "platform/ProcessStart.h"

#include "UpdateFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

using namespace veldar;

namespace {

/// Answers the locked-file question from a script and records every message.
class ScriptedQuestions : public InstallQuestions
{
public:
    bool askRetryLocked(const QString& message) override
    {
        asked << message;
        if (beforeAnswer) beforeAnswer();
        return !answers.isEmpty() && answers.takeFirst();
    }
    void warn(const QString& title, const QString& text) override
    {
        warnings << title + ": " + text;
    }

    QList<bool> answers;
    std::function<void()> beforeAnswer;
    QStringList asked;
    QStringList warnings;
};

} // namespace

class InstallTest : public UpdateFixture
{
protected:
    /// Writes the program folder's current files and stages `files` as the new version.
    void prepare(const QMap<QString, QByteArray>& installed, const QList<TestFile>& files,
                 const QString& extra = QString())
    {
        for (auto it = installed.cbegin(); it != installed.cend(); ++it)
            writeFile(appDir() + '/' + it.key(), it.value());
        for (const TestFile& file : files)
            writeFile(folders().staging() + "/[APP_DIR]/" + file.name, file.content);
        ASSERT_TRUE(manifest_.parse(manifestFor(files, "https://updates.invalid", extra),
                                    ManifestMacros(appDir())));
    }

    MCsXMLActionExecutor& executor()
    {
        if (!executor_)
            executor_ =
                std::make_unique<MCsXMLActionExecutor>(manifest_, folders(), questions_, registry_);
        return *executor_;
    }

    QString app(const QString& name) const { return appDir() + '/' + name; }

    UpdateManifest manifest_;
    ScriptedQuestions questions_;
    IniRegistry registry_{scratch("registry"), {}};
    std::unique_ptr<MCsXMLActionExecutor> executor_;
    const QMap<QString, QByteArray> oldFiles_ = {
        {"a.dll", "old a"}, {"bin/b.dll", "old b"}, {"keep.txt", "kept"}};
    const QList<TestFile> newFiles_ = {
        {"a.dll", QByteArray(1300000, 'A')}, {"bin/b.dll", "new b"}, {"new/deep/c.dll", "new c"}};
};

TEST_F(InstallTest, InstallsWithBackupAndRestoresTheFolderExactly)
{
    prepare(oldFiles_, newFiles_);
    const QMap<QString, QByteArray> before = snapshot(appDir());
    QList<int> progress;
    int finished = 0;
    QObject::connect(&executor(), &MCsXMLActionExecutor::actionProgress,
                     [&](int p) { progress << p; });
    QObject::connect(&executor(), &MCsXMLActionExecutor::actionFinished, [&] { ++finished; });

    EXPECT_EQ(executor().run(false), 0);
    EXPECT_EQ(executor().installedCount(), 3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(progress.last(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    for (const TestFile& file : newFiles_)
        EXPECT_EQ(readFile(app(file.name)), file.content) << file.name.toStdString();
    EXPECT_EQ(readFile(folders().backup() + "/[APP_DIR]/a.dll"), "old a")
        << "a first update is backed up too";
    EXPECT_TRUE(questions_.warnings.isEmpty()) << questions_.warnings.join('\n').toStdString();

    EXPECT_TRUE(executor().restore());
    EXPECT_EQ(snapshot(appDir()), before);
}

TEST_F(InstallTest, InterruptedInstallationRollsBackFromItsJournal)
{
    // Two ways on after a crash: restore at once, or install again (which undoes the
    // interrupted attempt first, so its backups still hold the original files).
    for (const bool installAgain : {false, true}) {
        SCOPED_TRACE(installAgain ? "install again" : "restore");
        QDir(appDir()).removeRecursively();
        executor_.reset();
        prepare(oldFiles_, {newFiles_[2], newFiles_[0], newFiles_[1]});
        const QMap<QString, QByteArray> before = snapshot(appDir());
        // Dies in the middle of the big file: c.dll added, a.dll half-written, b.dll untouched.
        int blocks = 0;
        QObject::connect(&executor(), &MCsXMLActionExecutor::actionProgress, [&](int) {
            if (++blocks == 2) executor().cancel();
        });
        EXPECT_EQ(executor().installFiles(), -1);
        EXPECT_NE(readFile(app("a.dll")), "old a");
        EXPECT_NE(readFile(app("a.dll")), newFiles_[0].content);
        EXPECT_EQ(readFile(app("bin/b.dll")), "old b");
        EXPECT_TRUE(InstallJournal::isInterrupted(folders().backup()));

        // A later process finds the journal in the backup folder.
        executor_.reset();
        if (installAgain) {
            EXPECT_EQ(executor().installFiles(), 3);
            EXPECT_FALSE(InstallJournal::isInterrupted(folders().backup()));
            EXPECT_TRUE(executor().restore());
        } else {
            ASSERT_TRUE(InstallJournal::restore(folders().backup()));
            EXPECT_TRUE(InstallJournal::restore(folders().backup())) << "nothing left to undo";
        }
        EXPECT_EQ(snapshot(appDir()), before);
    }
}

TEST_F(InstallTest, InstallsOnlyFilesMatchingTheManifest)
{
    const auto entry = [](const char* written, const QString& digest, const QString& size) {
        return QStringLiteral("<fileinfo><LocalOriginalPath>[APP_DIR]\\%1</LocalOriginalPath>"
                              "<LocalNewPath>[APP_DIR]\\%1</LocalNewPath><md5>%2</md5>"
                              "<fileSize>%3</fileSize></fileinfo>")
            .arg(written, digest, size);
    };
    const QString good = md5("new");
    const struct
    {
        const char* name;
        QString md5;
        QString size;
        bool installed;
    } cases[] = {
        {"exact.dll", good, "3", true},
        {"unknown-size.dll", good, "3000000000", true}, // beyond the field: MD5 alone decides
        {"wrong-size.dll", good, "4", false},
        {"wrong-md5.dll", md5("other"), "3", false},
        {"upper-case-md5.dll", good.toUpper(), "3", true},
    };
    QString list;
    for (const auto& c : cases) {
        writeFile(app(c.name), "old");
        writeFile(folders().staging() + "/[APP_DIR]/" + c.name, "new");
        list += entry(c.name, c.md5, c.size);
    }
    ASSERT_TRUE(manifest_.parse(("<r><UpdateFileList>" + list + "</UpdateFileList></r>").toUtf8(),
                                ManifestMacros(appDir())));
    EXPECT_EQ(executor().installFiles(), 3);
    for (const auto& c : cases)
        EXPECT_EQ(readFile(app(c.name)), c.installed ? "new" : "old") << c.name;
    EXPECT_EQ(executor().rejectedFiles(),
              QStringList({app("wrong-size.dll"), app("wrong-md5.dll")}));
    EXPECT_EQ(questions_.warnings.size(), 2);
}

TEST_F(InstallTest, LockedFileAsksAndGivingUpStopsTheInstallation)
{
    // A running program cannot be opened for writing: the system's own lock.
    const QByteArray sleeper = readFile("/bin/sleep");
    prepare({{"a.dll", "old a"}, {"tool", sleeper}, {"z.dll", "old z"}},
            {{"a.dll", "new a"}, {"tool", "new tool"}, {"z.dll", "new z"}});
    QFile::setPermissions(app("tool"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess running;
    running.start(app("tool"), {"30"});
    ASSERT_TRUE(running.waitForStarted());

    questions_.answers = {true, false}; // retry once, then give up
    int finished = 0;
    QObject::connect(&executor(), &MCsXMLActionExecutor::actionFinished, [&] { ++finished; });
    EXPECT_EQ(executor().installFiles(), -1);
    ASSERT_EQ(questions_.asked.size(), 2);
    EXPECT_EQ(questions_.asked[0], app("tool") +
                                       " needs to be closed before installing the updates.\n\n"
                                       "Please close it to continue.");
    EXPECT_EQ(questions_.warnings, QStringList{"Error!: Update failed!"});
    EXPECT_EQ(readFile(app("a.dll")), "new a");
    EXPECT_EQ(readFile(app("tool")), sleeper);
    EXPECT_EQ(readFile(app("z.dll")), "old z");
    EXPECT_EQ(finished, 0);

    // Closing the program and answering Yes goes on.
    executor_.reset();
    questions_.asked.clear();
    questions_.answers = {true};
    questions_.beforeAnswer = [&] {
        running.kill();
        running.waitForFinished();
    };
    EXPECT_EQ(executor().installFiles(), 3);
    EXPECT_EQ(questions_.asked.size(), 1);
    EXPECT_EQ(readFile(app("tool")), "new tool");
    EXPECT_EQ(readFile(app("z.dll")), "new z");
}

TEST_F(InstallTest, ProgramsDecideWhetherTheInstallationRuns)
{
    const QString programs =
        "<BeforeInstallRun>"
        "<app><LocalAppPath>[APP_DIR]\\narrow</LocalAppPath><platform>x86</platform></app>"
        "<app><LocalAppPath>[APP_DIR]\\wide</LocalAppPath><parameters>-a  "
        "b</parameters><platform>x64</platform></app>"
        "<app><LocalAppPath>[APP_DIR]\\any</LocalAppPath><platform>mix</platform></app>"
        "<app><LocalAppPath>[APP_DIR]\\never</LocalAppPath></app>"
        "</BeforeInstallRun>";
    prepare(oldFiles_, newFiles_, programs);
    QStringList started;
    executor().setProgramRunner([&](const QString& program, const QStringList& args) {
        started << QFileInfo(program).fileName() + '(' + args.join('|') + ')';
        const bool fails = program.endsWith("any");
        return ProcessOutcome{ProcessOutcome::State::Exited, fails ? 5 : 0};
    });
    EXPECT_EQ(executor().run(false), 4);
    EXPECT_EQ(started, QStringList({"wide(-a||b)", "any()"})); // a 64-bit machine skips x86
    EXPECT_EQ(questions_.warnings, QStringList{"Error: Update pre-run failed! code=5!"});
    EXPECT_EQ(readFile(app("a.dll")), "old a");

    started.clear();
    EXPECT_EQ(executor().run(true), 0) << "download-specific mode runs no programs";
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(readFile(app("a.dll")), newFiles_[0].content);
}

TEST_F(InstallTest, FinishRunsAfterProgramsAndClearsTheFoldersOnlyOnSuccess)
{
    prepare(oldFiles_, newFiles_,
            "<AfterInstallRun><app><LocalAppPath>[APP_DIR]\\post</LocalAppPath></app></"
            "AfterInstallRun>");
    ASSERT_EQ(executor().run(true), 0);
    const struct
    {
        ProcessOutcome outcome;
        int result;
        QString warning;
    } cases[] = {
        {{ProcessOutcome::State::Exited, 3},
         3,
         "Error: Update post-run failed! Your anti-virus software may deleted or isolated the "
         "executable "
         "file. Please reinstall the program and update later."},
        {{ProcessOutcome::State::Crashed, 0},
         -1,
         "Error: Update post-run failed! Executable file is crashed!"},
        {{ProcessOutcome::State::Exited, 9}, 9, "Error: Update post-run failed! code=9!"},
        {{ProcessOutcome::State::Running, 0}, 0, ""}, // still running after the wait: passes
    };
    for (const auto& c : cases) {
        questions_.warnings.clear();
        executor().setProgramRunner([&](const QString&, const QStringList&) { return c.outcome; });
        EXPECT_EQ(executor().finish(false), c.result);
        EXPECT_EQ(questions_.warnings.join(""), c.warning);
        EXPECT_EQ(QFileInfo::exists(folders().backup()), c.result != 0);
    }
    EXPECT_FALSE(QFileInfo::exists(folders().staging()));
}

TEST_F(InstallTest, RegistryOperationsReachTheRegistry)
{
    const QString operations =
        "<RegKeyOperations>"
        "<regkey rootLib=\"2147483649\" path=\"Software\\Ostra\" operation=\"create\" "
        "objType=\"REG_SZ\">"
        "<value_name>Name</value_name><new_value>abc</new_value></regkey>"
        "<regkey rootLib=\"7\" path=\"Software\\Ostra\" operation=\"alter\" objType=\"REG_DWORD\">"
        "<value_name>Count</value_name><new_value>4294967295</new_value></regkey>"
        "<regkey rootLib=\"2147483650\" path=\"Software\\Ostra\\Old\" operation=\"create\" "
        "objType=\"REG_SZ\">"
        "<value_name>Gone</value_name><new_value>soon</new_value></regkey>"
        "<regkey rootLib=\"2147483650\" path=\"Software\\Ostra\" operation=\"delete\">"
        "<value_name>Old</value_name></regkey>"
        "<regkey rootLib=\"2147483648\" path=\"Software\\Ostra\" operation=\"rename\" "
        "objType=\"REG_SZ\">"
        "<value_name>X</value_name><new_value>y</new_value></regkey>"
        "</RegKeyOperations>";
    prepare({}, {}, operations);
    executor().applyRegistryOperations();
    const auto user = registry_.openKey(RegistryRoot::CurrentUser, "Software\\Ostra");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->readString("Name"), "abc");
    EXPECT_EQ(user->readDword("Count"), 4294967295u);
    EXPECT_FALSE(registry_.openKey(RegistryRoot::LocalMachine, "Software\\Ostra\\Old"));
    EXPECT_FALSE(registry_.openKey(RegistryRoot::ClassesRoot, "Software\\Ostra"));
}

TEST(StartAndWait, ReportsHowAProgramEnded)
{
    QTemporaryDir dir;
    const auto script = [&](const char* name, const QByteArray& body) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    };
    using State = ProcessOutcome::State;
    const struct
    {
        QString program;
        QStringList args;
        State state;
        int exitCode;
    } cases[] = {
        {script("ok", "exit 0"), {}, State::Exited, 0},
        {script("code", "exit $#"), {"a", "", "c"}, State::Exited, 3},
        {script("crash", "kill -SEGV $$"), {}, State::Crashed, 0},
        {script("slow", "sleep 1"), {}, State::Running, 0}, // left running past the wait
        {dir.filePath("missing"), {}, State::NotStarted, 0},
    };
    for (const auto& c : cases) {
        const ProcessOutcome outcome = startAndWait(c.program, c.args, false, 300);
        EXPECT_EQ(outcome.state, c.state) << c.program.toStdString();
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.program.toStdString();
    }
}
