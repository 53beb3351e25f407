/*
 * Tests MCsXMLActionExecutor installing a staged update into the program folder, together with the
 * InstallJournal and InstallTransaction it relies on, an IniRegistry, and startAndWait. prepare()
 * writes the currently installed files, stages the new ones under staging()/[APP_DIR], and parses
 * manifest_. executor() builds the executor on first use from manifest_, folders(), questions_ and
 * registry_, and tests that parse a new manifest reset executor_ first. ScriptedQuestions stands
 * in for the user: it answers retry prompts from a list and records every warning. Most tests
 * compare snapshot(appDir()) before and after to prove that a failed, cancelled or restored
 * install leaves the folder byte for byte as it was.
 */
#include "updater/core/InstallJournal.h"
#include "updater/core/InstallQuestions.h"
#include "updater/core/InstallTransaction.h"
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

#include <unistd.h>

using namespace veldar;

namespace {

/// Answers the locked-file question from a script and records every message.
class ScriptedQuestions : public InstallQuestions
{
public:
    // Records the prompt and runs the optional hook. It then consumes the next scripted answer,
    // and once the list is used up it always answers false, which means give up.
    bool askRetryLocked(const QString& message) override
    {
        asked << message;
        if (beforeAnswer) beforeAnswer();
        return !answers.isEmpty() && answers.takeFirst();
    }
    // Stores the title and text joined by ": ", which is the form the expected warning strings
    // below are written in.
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
        // Keys are paths relative to the program folder. writeFile makes any subfolders such as
        // bin/.
        for (auto it = installed.cbegin(); it != installed.cend(); ++it)
            writeFile(appDir() + '/' + it.key(), it.value());
        // Staged files mirror their destination under the [APP_DIR] folder of the staging area.
        for (const TestFile& file : files)
            writeFile(folders().staging() + "/[APP_DIR]/" + file.name, file.content);
        // extra is spliced into the manifest. This is how tests add program runs and registry
        // operations.
        ASSERT_TRUE(manifest_.parse(manifestFor(files, "https://updates.invalid", extra),
                                    ManifestMacros(appDir())));
    }

    MCsXMLActionExecutor& executor()
    {
        // Built lazily, so a test can call prepare() first. Resetting executor_ makes the next
        // call build a fresh executor.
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
    // keep.txt has no entry in the new version, so it must survive both the install and the
    // restore untouched.
    const QMap<QString, QByteArray> oldFiles_ = {
        {"a.dll", "old a"}, {"bin/b.dll", "old b"}, {"keep.txt", "kept"}};
    // a.dll is 1.3 MB, large enough to give several progress signals while it is copied. c.dll
    // needs folders that did not exist before.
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

    // run(false) returns 0 on success. It must emit actionFinished exactly once and report
    // progress that never goes down and ends at 100.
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

    // Restoring must also remove new/deep/c.dll, which did not exist before, for the snapshot to
    // match exactly.
    EXPECT_TRUE(executor().restore());
    EXPECT_EQ(snapshot(appDir()), before);
}

TEST_F(InstallTest, AStoppedOrInterruptedInstallationLeavesTheFolderAsItWas)
{
    // Stopped in the middle of the big file: nothing of the update stays.
    prepare(oldFiles_, {newFiles_[2], newFiles_[0], newFiles_[1]});
    // The files are reordered so that the big a.dll is second. Cancelling on the second progress
    // signal then stops in the middle of it.
    const QMap<QString, QByteArray> before = snapshot(appDir());
    int blocks = 0;
    QObject::connect(&executor(), &MCsXMLActionExecutor::actionProgress, [&](int) {
        if (++blocks == 2) executor().cancel();
    });
    // -1 is the result for a cancelled installation. Afterwards no journal may remain, because
    // everything was undone.
    EXPECT_EQ(executor().installFiles(), -1);
    EXPECT_EQ(snapshot(appDir()), before);
    EXPECT_FALSE(InstallJournal::isInterrupted(folders().backup()));

    // A process that died after putting the files in place, before it could mark the
    // installation complete: restore at once, or install again (which undoes the interrupted
    // attempt first, so its backups still hold the original files).
    for (const bool installAgain : {false, true}) {
        SCOPED_TRACE(installAgain ? "install again" : "restore");
        // The executor is thrown away so that the next installFiles() starts fresh, as a new
        // process would.
        executor_.reset();
        {
            // The simulated process stages and commits every file, then leaves this scope without
            // marking the journal complete. The new a.dll is in place while the journal still
            // reads as interrupted.
            InstallJournal journal;
            ASSERT_TRUE(journal.begin(folders().backup()));
            InstallTransaction died(folders(), journal, questions_);
            for (const UpdateFileEntry& entry : manifest_.files)
                ASSERT_TRUE(died.stage(entry));
            ASSERT_TRUE(died.commit());
        }
        EXPECT_EQ(readFile(app("a.dll")), newFiles_[0].content);
        EXPECT_TRUE(InstallJournal::isInterrupted(folders().backup()));
        if (installAgain) {
            // Installing again must first undo the interrupted attempt. Otherwise the new backups
            // would hold new files, and the restore below could not bring back the snapshot.
            EXPECT_EQ(executor().installFiles(), 3);
            EXPECT_FALSE(InstallJournal::isInterrupted(folders().backup()));
            EXPECT_TRUE(executor().restore());
        } else {
            ASSERT_TRUE(InstallJournal::restore(folders().backup()));
            // A second restore finds nothing left to do and still reports success.
            EXPECT_TRUE(InstallJournal::restore(folders().backup())) << "nothing left to undo";
        }
        EXPECT_EQ(snapshot(appDir()), before);
    }
}

// Any file that is not as the manifest says, or would be written outside the program folder,
// refuses the whole update: no file replaced, none added, no temporary file left, the
// program folder byte for byte as it was.
TEST_F(InstallTest, ARefusedFileLeavesTheFolderByteIdentical)
{
    // A folder outside the program folder, reached through the tessdata symlink. Its snapshot
    // proves nothing was written through the link.
    const QString outside = scratch("outside");
    // Builds one manifest entry whose original and new path are the same backslash path under
    // [APP_DIR].
    const auto entry = [](const QString& written, const QString& digest, const QString& size) {
        return QStringLiteral("<fileinfo><LocalOriginalPath>[APP_DIR]\\%1</LocalOriginalPath>"
                              "<LocalNewPath>[APP_DIR]\\%1</LocalNewPath><md5>%2</md5>"
                              "<fileSize>%3</fileSize></fileinfo>")
            .arg(written, digest, size);
    };
    // The MD5 of the three bytes "new", so that size "3" matches and size "4" does not.
    const QString good = md5("new");
    const struct
    {
        const char* name;
        QString written; ///< the bad entry's path below [APP_DIR]
        QString md5;
        QString size;
        bool staged; ///< its new file is in the staging folder
        QString warning;
    } cases[] = {
        {"another size", "bad.dll", good, "4", true, "does not match the update information"},
        {"another MD5", "bad.dll", md5("other"), "3", true,
         "does not match the update information"},
        {"its new file missing", "bad.dll", good, "3", false, "is missing"},
        {"through the tessdata link", "tessdata\\eng.traineddata", good, "3", true,
         "outside the program folder"},
        {"through a linked folder deeper down", "tessdata\\sub\\x.dat", good, "3", true,
         "outside the program folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the program folder, staging, outside folder and executor from
        // nothing. That way a leftover from an earlier case cannot decide this one.
        QDir(appDir()).removeRecursively();
        QDir(folders().staging()).removeRecursively();
        QDir(outside).removeRecursively();
        executor_.reset();
        questions_.warnings.clear();
        writeFile(outside + "/eng.traineddata", "system data");
        QDir().mkpath(outside + "/sub");
        QDir().mkpath(appDir());
        ASSERT_TRUE(QFile::link(outside, app("tessdata")));
        QString list;
        // The bad entry sits between good entries, so good files before it are already processed
        // when it is refused, and each of them must still be unchanged.
        for (const char* name : {"a.dll", "z.dll"}) { // good files before and after the bad one
            writeFile(app(name), "old");
            writeFile(folders().staging() + "/[APP_DIR]/" + name, "new");
        }
        list += entry("a.dll", good, "3");
        list += entry("new\\deep\\added.dll", good, "3"); // its folders are made, then go
        writeFile(folders().staging() + "/[APP_DIR]/new/deep/added.dll", "new");
        writeFile(app("bad.dll"), "old");
        if (c.staged)
            writeFile(folders().staging() + "/[APP_DIR]/" + QString(c.written).replace('\\', '/'),
                      "new");
        list += entry(c.written, c.md5, c.size);
        list += entry("z.dll", good, "3");
        ASSERT_TRUE(
            manifest_.parse(("<r><UpdateFileList>" + list + "</UpdateFileList></r>").toUtf8(),
                            ManifestMacros(appDir())));
        const QMap<QString, QByteArray> before = snapshot(appDir());
        const QMap<QString, QByteArray> outsideBefore = snapshot(outside);

        // Exactly one warning is expected. It must name the reason and end with the stop notice.
        EXPECT_EQ(executor().installFiles(), -1);
        EXPECT_EQ(snapshot(appDir()), before);
        EXPECT_EQ(snapshot(outside), outsideBefore);
        EXPECT_TRUE(QFileInfo(app("tessdata")).isSymLink());
        ASSERT_EQ(questions_.warnings.size(), 1);
        EXPECT_TRUE(questions_.warnings[0].contains(c.warning))
            << questions_.warnings[0].toStdString();
        EXPECT_TRUE(
            questions_.warnings[0].endsWith("The update was stopped; nothing was changed."));
        EXPECT_FALSE(InstallJournal::isInterrupted(folders().backup()));
    }
}

TEST_F(InstallTest, ChecksByMd5AndSizeAndReplacesALinkInsteadOfWritingThroughIt)
{
    const QString victim = scratch("victim.txt");
    writeFile(victim, "not yours");
    const auto entry = [](const char* written, const QString& digest, const QString& size) {
        return QStringLiteral("<fileinfo><LocalOriginalPath>[APP_DIR]\\%1</LocalOriginalPath>"
                              "<LocalNewPath>[APP_DIR]\\%1</LocalNewPath><md5>%2</md5>"
                              "<fileSize>%3</fileSize></fileinfo>")
            .arg(written, digest, size);
    };
    // Shared by every entry because each staged file holds "new".
    const QString good = md5("new");
    QString list;
    list += entry("exact.dll", good, "3");
    list += entry("unknown-size.dll", good, "3000000000"); // beyond the field: MD5 alone decides
    // An upper-case MD5 must still match, so the digest comparison ignores case.
    list += entry("upper-case-md5.dll", good.toUpper(), "3");
    list += entry("link.dll", good, "3");
    for (const char* name : {"exact.dll", "unknown-size.dll", "upper-case-md5.dll", "link.dll"})
        writeFile(folders().staging() + "/[APP_DIR]/" + name, "new");
    writeFile(app("exact.dll"), "old");
    QDir().mkpath(appDir());
    // link.dll in the program folder is a symlink to a file outside it. Installing must put a
    // regular file in its place and never write "new" into the victim.
    ASSERT_TRUE(QFile::link(victim, app("link.dll")));
    ASSERT_TRUE(manifest_.parse(("<r><UpdateFileList>" + list + "</UpdateFileList></r>").toUtf8(),
                                ManifestMacros(appDir())));
    const QMap<QString, QByteArray> before = snapshot(appDir());

    // All four entries count as installed, including the one whose size field cannot be read.
    EXPECT_EQ(executor().installFiles(), 4);
    for (const char* name : {"exact.dll", "unknown-size.dll", "upper-case-md5.dll", "link.dll"})
        EXPECT_EQ(readFile(app(name)), "new") << name;
    EXPECT_FALSE(QFileInfo(app("link.dll")).isSymLink());
    EXPECT_EQ(readFile(victim), "not yours");
    EXPECT_TRUE(questions_.warnings.isEmpty()) << questions_.warnings.join('\n').toStdString();

    EXPECT_TRUE(executor().restore());
    EXPECT_EQ(snapshot(appDir()), before);
    // Restore brings back the link itself rather than a copy of the victim's content.
    EXPECT_TRUE(QFileInfo(app("link.dll")).isSymLink()) << "the link itself comes back";
    EXPECT_EQ(readFile(victim), "not yours");
}

TEST_F(InstallTest, ARunningProgramIsReplacedWithoutAQuestion)
{
    // Writing into a running program's file fails; a new file renamed over it does not.
    const QByteArray sleeper = readFile("/bin/sleep");
    prepare({{"a.dll", "old a"}, {"tool", sleeper}}, {{"a.dll", "new a"}, {"tool", "new tool"}});
    // Sets the execute bit so the copied sleep binary can be started from the program folder.
    QFile::setPermissions(app("tool"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess running;
    running.start(app("tool"), {"30"});
    ASSERT_TRUE(running.waitForStarted());
    // The install runs while the process is alive. It must succeed without asking to close
    // anything.
    EXPECT_EQ(executor().installFiles(), 2);
    running.kill();
    running.waitForFinished();
    EXPECT_TRUE(questions_.asked.isEmpty());
    EXPECT_EQ(readFile(app("tool")), "new tool");
    EXPECT_TRUE(QFileInfo(app("tool")).isExecutable())
        << "keeps the rights of the file it replaces";
    // The backup holds the exact bytes of the running program that was replaced.
    EXPECT_EQ(readFile(folders().backup() + "/[APP_DIR]/tool"), sleeper);
}

TEST_F(InstallTest, AFolderThatTakesNoNewFileAsksAndGivingUpChangesNothing)
{
    // Root ignores the missing write permission, so the locked folder would not block anything.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    prepare({{"a.dll", "old a"}, {"locked/b.dll", "old b"}},
            {{"a.dll", "new a"}, {"locked/b.dll", "new b"}});
    const QMap<QString, QByteArray> before = snapshot(appDir());
    // Without write permission no new file can be created in locked/. That triggers the
    // locked-file question each time the install tries.
    QFile::setPermissions(app("locked"), QFile::ReadOwner | QFile::ExeOwner);
    // The first true answer causes one retry. That retry fails again, and the false answer then
    // stops the install.
    questions_.answers = {true, false}; // retry once, then give up
    int finished = 0;
    QObject::connect(&executor(), &MCsXMLActionExecutor::actionFinished, [&] { ++finished; });
    EXPECT_EQ(executor().installFiles(), -1);
    // Write permission is restored before any assertion, so the folder can still be changed and
    // removed even if a check below fails.
    QFile::setPermissions(app("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(questions_.asked.size(), 2);
    EXPECT_EQ(questions_.asked[0], app("locked/b.dll") +
                                       " needs to be closed before installing the updates.\n\n"
                                       "Please close it to continue.");
    EXPECT_EQ(questions_.warnings,
              QStringList{"Error!: Update failed! The update was stopped; nothing was changed."});
    EXPECT_EQ(snapshot(appDir()), before);
    // A stopped install emits no actionFinished.
    EXPECT_EQ(finished, 0);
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
    // Replaces real process starts. It records the file name with its arguments, and reports exit
    // code 5 for "any" and 0 for the others.
    executor().setProgramRunner([&](const QString& program, const QStringList& args) {
        started << QFileInfo(program).fileName() + '(' + args.join('|') + ')';
        const bool fails = program.endsWith("any");
        return ProcessOutcome{ProcessOutcome::State::Exited, fails ? 5 : 0};
    });
    // When a pre-run program exits with 5, run() gives 4. It warns with the program's code and
    // installs nothing, so a.dll stays old.
    EXPECT_EQ(executor().run(false), 4);
    EXPECT_EQ(started, QStringList({"wide(-a||b)", "any()"})); // a 64-bit machine skips x86
    EXPECT_EQ(questions_.warnings, QStringList{"Error: Update pre-run failed! code=5!"});
    EXPECT_EQ(readFile(app("a.dll")), "old a");

    started.clear();
    // true selects the download-specific mode. The same manifest then installs without starting
    // any program.
    EXPECT_EQ(executor().run(true), 0) << "download-specific mode runs no programs";
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(readFile(app("a.dll")), newFiles_[0].content);
}

TEST_F(InstallTest, FinishRunsAfterProgramsAndClearsTheFoldersOnlyOnSuccess)
{
    prepare(oldFiles_, newFiles_,
            "<AfterInstallRun><app><LocalAppPath>[APP_DIR]\\post</LocalAppPath></app></"
            "AfterInstallRun>");
    // Installs first, so finish() below only has the after-install program and the folder cleanup
    // left to do.
    ASSERT_EQ(executor().run(true), 0);
    // Exit code 3 gets its own message, other codes are reported as code=N, and a crash gives -1.
    // A program still running after the wait passes.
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
        // The lambda captures the loop's own case, so each finish() sees that case's outcome.
        executor().setProgramRunner([&](const QString&, const QStringList&) { return c.outcome; });
        EXPECT_EQ(executor().finish(false), c.result);
        EXPECT_EQ(questions_.warnings.join(""), c.warning);
        // The backup folder stays whenever finish() fails, so the update can still be restored. It
        // goes only when finish() returns 0.
        EXPECT_EQ(QFileInfo::exists(folders().backup()), c.result != 0);
    }
    // Checked after the last case, which succeeds. That successful finish also removes the staging
    // folder.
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
    // No files are involved, only the registry operations, which are applied to the IniRegistry
    // kept under scratch.
    prepare({}, {}, operations);
    executor().applyRegistryOperations();
    const auto user = registry_.openKey(RegistryRoot::CurrentUser, "Software\\Ostra");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->readString("Name"), "abc");
    // The DWORD value 4294967295, the largest 32-bit value, must be read back unchanged.
    EXPECT_EQ(user->readDword("Count"), 4294967295u);
    // The Old key was created earlier in the list and then deleted by name, so deletion removes a
    // subkey that was created in the same run.
    EXPECT_FALSE(registry_.openKey(RegistryRoot::LocalMachine, "Software\\Ostra\\Old"));
    // The rename operation must not leave a key behind under ClassesRoot.
    EXPECT_FALSE(registry_.openKey(RegistryRoot::ClassesRoot, "Software\\Ostra"));
}

TEST(StartAndWait, ReportsHowAProgramEnded)
{
    QTemporaryDir dir;
    // Writes an executable shell script into the temporary folder and returns its path.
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
        // The wait of 300 is shorter than the slow script's one-second sleep, which is why that
        // case expects Running.
        const ProcessOutcome outcome = startAndWait(c.program, c.args, false, 300);
        EXPECT_EQ(outcome.state, c.state) << c.program.toStdString();
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.program.toStdString();
    }
}
