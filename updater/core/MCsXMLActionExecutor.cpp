#include "updater/core/MCsXMLActionExecutor.h"

#include "updater/core/FileDigest.h"
#include "updater/core/InstallQuestions.h"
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
    installFiles();
    if (!skipProgramsAndRegistry) applyRegistryOperations();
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
    copied_ = 0;
    rejected_.clear();
    touched_.clear();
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
    for (const UpdateFileEntry& entry : manifest_.files) {
        if (cancelled_) return installed_ = -1;
        if (!entry.selected) continue;
        const Step step = installEntry(entry);
        if (step == Step::Stop) return installed_ = -1;
        if (step == Step::Installed) ++installed_;
    }
    journal_.recordComplete();
    emit actionProgress(100);
    emit actionFinished();
    return installed_;
}

MCsXMLActionExecutor::Step MCsXMLActionExecutor::installEntry(const UpdateFileEntry& entry)
{
    const QString& target = entry.installedPath;
    const QString& destination = entry.newPath;
    const QString source = folders_.stagedFile(entry);
    if (!QFileInfo::exists(source)) return Step::Skipped;

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        questions_.warn(errorTitle(), translate("Update %1 failed!").arg(source));
        return Step::Skipped;
    }
    // Checked through the same open file that is copied, so the checked bytes are the
    // installed bytes.
    if (!FileDigest::ofDevice(in).matches(entry.md5, entry.fileSize) || !in.seek(0)) {
        rejected_ << destination;
        questions_.warn(
            errorTitle(),
            QCoreApplication::translate(
                "MCsConfirmUpdate",
                "The new file for %1 does not match the update information; it was not installed.")
                .arg(destination));
        return Step::Skipped;
    }

    if (!backUp(target, folders_.backupFile(entry)) ||
        (destination != target &&
         !backUp(destination, folders_.backupFileOf(entry.newPathAsWritten)))) {
        questions_.warn(errorTitle(), translate("Can not backup file %1").arg(target));
        return Step::Skipped;
    }
    // The old file moves away, as it does when the new one goes elsewhere.
    if (destination != target && QFileInfo::exists(target)) QFile::remove(target);

    const bool added = !QFileInfo::exists(destination);
    if (added && (!createFolderFor(destination) || !journal_.recordAdded(destination))) {
        questions_.warn(errorTitle(), translate("Update %1 failed!").arg(destination));
        return Step::Stop;
    }
    touched_.insert(destination);

    QFile out(destination);
    if (!openDestination(out, destination)) {
        questions_.warn(errorTitle(), translate("Update failed!"));
        return Step::Stop;
    }
    if (!copyBlocks(in, out)) {
        if (!cancelled_)
            questions_.warn(errorTitle(), translate("Update %1 failed!").arg(destination));
        return Step::Stop;
    }
    if (added) {
        QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                  QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
        if (in.permissions() & QFile::ExeOwner)
            mode |= QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
        out.setPermissions(mode);
    }
    return Step::Installed;
}

bool MCsXMLActionExecutor::backUp(const QString& path, const QString& backupPath)
{
    if (touched_.contains(path) || !QFileInfo::exists(path)) return true;
    // Copied under a temporary name first: the journal may only name a complete backup.
    const QString partial = backupPath + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QDir().mkpath(QFileInfo(backupPath).absolutePath()) || !QFile::copy(path, partial))
        return false;
    QFile::remove(backupPath);
    if (!QFile::rename(partial, backupPath) || !journal_.recordReplaced(path, backupPath))
        return false;
    touched_.insert(path);
    return true;
}

bool MCsXMLActionExecutor::createFolderFor(const QString& path)
{
    QStringList missing;
    for (QFileInfo folder(QFileInfo(path).absolutePath()); !folder.exists();
         folder = QFileInfo(folder.absolutePath()))
        missing.prepend(folder.absoluteFilePath());
    for (const QString& folder : missing)
        if (!journal_.recordFolder(folder) || !QDir().mkdir(folder)) return false;
    return true;
}

bool MCsXMLActionExecutor::openDestination(QFile& out, const QString& path)
{
    while (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString question =
            QCoreApplication::translate("MCsConfirmUpdate",
                                        "%1 needs to be closed before installing the "
                                        "updates.\n\nPlease close it to continue.")
                .arg(path);
        if (!questions_.askRetryLocked(question)) return false;
    }
    return true;
}

bool MCsXMLActionExecutor::copyBlocks(QFile& in, QFile& out)
{
    QByteArray block(int(kCopyBlockBytes), Qt::Uninitialized);
    for (;;) {
        if (cancelled_) return false;
        const qint64 got = in.read(block.data(), block.size());
        if (got < 0) return false;
        if (got == 0) break;
        if (out.write(block.constData(), got) != got) return false;
        copied_ += got;
        const qint64 percent = progressTotal_ > 0 ? copied_ * 100 / progressTotal_ : 1;
        emit actionProgress(int(std::clamp<qint64>(percent, 1, 100)));
    }
    return out.flush();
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
