#include "updater/core/MCsXMLActionExecutor.h"

#include "updater/core/InstallQuestions.h"
#include "updater/core/InstallTransaction.h"
#include "updater/core/ManifestNumbers.h"

#include "platform/PrivateFolder.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>

namespace veldar {

namespace {

// The window these messages appear in translates them in its own context.
QString translate(const char* text)
{
    return QCoreApplication::translate("MCsConfirmUpdate", text);
}

QString errorTitle()
{
    return translate("Error!");
}

bool is64BitSystem()
{
    return QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
}

// Only the classes root and the local machine are named; every other handle value, the
// users root included, means the current user.
RegistryRoot rootOf(uint32_t handle)
{
    if (handle == uint32_t(RegistryRoot::ClassesRoot)) return RegistryRoot::ClassesRoot;
    if (handle == uint32_t(RegistryRoot::LocalMachine)) return RegistryRoot::LocalMachine;
    return RegistryRoot::CurrentUser;
}

} // namespace

MCsXMLActionExecutor::MCsXMLActionExecutor(const UpdateManifest& manifest,
                                           const UpdateFolders& folders,
                                           InstallQuestions& questions, Registry& registry,
                                           QObject* parent)
    : QObject(parent), manifest_(manifest), folders_(folders), questions_(questions),
      registry_(registry), runner_([](const QString& program, const QStringList& args) {
          return startAndWait(program, args, false, kProgramWaitMs);
      })
{
}

int MCsXMLActionExecutor::run(bool skipProgramsAndRegistry)
{
    if (!skipProgramsAndRegistry) {
        const int code = runPrograms(manifest_.beforeInstall);
        if (code != 0) {
            questions_.warn(translate("Error"),
                            translate("Update pre-run failed! code=%1").arg(code) +
                                QLatin1Char('!'));
            return 4;
        }
    }
    // The registry describes the new files: it changes only with them.
    if (installFiles() >= 0 && !skipProgramsAndRegistry) applyRegistryOperations();
    return 0;
}

QString MCsXMLActionExecutor::postRunMessage(int code)
{
    if (code == 3)
        return translate("Update post-run failed! Your anti-virus software may deleted or isolated "
                         "the executable file. Please reinstall the program and update later.");
    if (code == -1)
        return translate("Update post-run failed! Executable file is crashed") + QLatin1Char('!');
    return translate("Update post-run failed! code=%1").arg(code) + QLatin1Char('!');
}

int MCsXMLActionExecutor::finish(bool skipProgramsAndRegistry)
{
    if (!skipProgramsAndRegistry) {
        const int code = runPrograms(manifest_.afterInstall);
        if (code != 0) {
            questions_.warn(translate("Error"), postRunMessage(code));
            return code;
        }
    }
    QDir(folders_.staging()).removeRecursively();
    QDir(folders_.backup()).removeRecursively();
    return 0;
}

int MCsXMLActionExecutor::installFiles()
{
    installed_ = 0;
    progressTotal_ = 0;
    for (const UpdateFileEntry& entry : manifest_.files)
        if (entry.selected) progressTotal_ += std::max<int64_t>(0, entry.fileSize);

    // Every replaced file is kept and every change journalled, first updates included, so
    // that a broken installation can always be undone. What an interrupted one left is
    // undone first: its backups hold the only copies of the files it had replaced.
    const QString& backup = folders_.backup();
    if (!ensurePrivateFolder(backup) ||
        (InstallJournal::isInterrupted(backup) && !InstallJournal::restore(backup)) ||
        !journal_.begin(backup)) {
        questions_.warn(errorTitle(), translate("Can not backup file %1").arg(backup));
        return installed_ = -1;
    }
    // All or nothing: every new file is staged and checked beside its destination before
    // the first old one is touched; any failure puts the folder back as it was.
    InstallTransaction transaction(folders_, journal_, questions_);
    transaction.setCancelFlag(&cancelled_);
    transaction.setProgress([this](qint64 copied) {
        const qint64 percent = progressTotal_ > 0 ? copied * 100 / progressTotal_ : 1;
        emit actionProgress(int(std::clamp<qint64>(percent, 1, 100)));
    });
    bool complete = true;
    for (const UpdateFileEntry& entry : manifest_.files) {
        if (!entry.selected) continue;
        if (cancelled_ || !transaction.stage(entry)) {
            complete = false;
            break;
        }
    }
    if (!complete || cancelled_ || !transaction.commit()) {
        if (!transaction.rollback())
            questions_.warn(errorTitle(),
                            translate("Can not restore the files from %1").arg(backup));
        return installed_ = -1;
    }
    installed_ = transaction.stagedCount();
    journal_.recordComplete();
    emit actionProgress(100);
    emit actionFinished();
    return installed_;
}

int MCsXMLActionExecutor::runPrograms(const QList<UpdateProgramEntry>& programs)
{
    const bool wide = is64BitSystem();
    for (const UpdateProgramEntry& program : programs) {
        if (program.platform == QLatin1String("x64") && !wide) continue;
        if (program.platform == QLatin1String("x86") && wide) continue;
        const QStringList args =
            program.parameters.isEmpty()
                ? QStringList()
                : program.parameters.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        const ProcessOutcome outcome = runner_(program.path, args);
        if (outcome.state == ProcessOutcome::State::Crashed) return -1;
        if (outcome.state == ProcessOutcome::State::Exited && outcome.exitCode != 0)
            return outcome.exitCode;
    }
    return 0;
}

void MCsXMLActionExecutor::applyRegistryOperations()
{
    // Like the registry calls they stand for, failures here are not reported.
    for (const UpdateRegistryEntry& entry : manifest_.registryOperations) {
        const RegistryRoot root = rootOf(entry.root);
        if (entry.operation == QLatin1String("create") ||
            entry.operation == QLatin1String("alter")) {
            const std::unique_ptr<RegistryKey> key = registry_.createKey(root, entry.keyPath);
            if (!key) continue;
            if (entry.valueType == QLatin1String("REG_DWORD"))
                key->writeDword(entry.valueName, unsignedDecimal(entry.newValue));
            else if (entry.valueType == QLatin1String("REG_SZ"))
                key->writeString(entry.valueName, entry.newValue);
        } else if (entry.operation == QLatin1String("delete")) {
            registry_.deleteKey(root, entry.keyPath, entry.valueName);
        }
    }
}

bool MCsXMLActionExecutor::restore()
{
    return InstallJournal::restore(folders_.backup());
}

} // namespace veldar
