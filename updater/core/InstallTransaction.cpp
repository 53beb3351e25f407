/*
 * Installs staged update files in two phases. stage() checks that an entry's paths lie in the
 * program folder, copies its staged file into a fresh temporary beside the destination while
 * hashing it, and keeps the temporary only when MD5 and size match. commit() then moves each old
 * file into the backup folder and renames the temporary into place. Each created folder,
 * temporary, backup move and new file is journalled before it happens, so rollback() can delete
 * temporaries and let InstallJournal::restore() undo the rest. stage() runs for every entry before
 * commit(); rollback() follows a false result.
 */
#include "updater/core/InstallTransaction.h"

#include "updater/core/FileDigest.h"
#include "updater/core/InstallJournal.h"
#include "updater/core/InstallQuestions.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldar {

namespace {

// The window these messages appear in translates them in its own context.
QString translate(const char* text)
{
    return QCoreApplication::translate("MCsConfirmUpdate", text);
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Something is at `path`, a dangling link included.
bool present(const QString& path)
{
    struct stat info = {};
    return ::lstat(native(path).constData(), &info) == 0;
}

bool installedCopyIsCurrent(const UpdateFileEntry& entry)
{
    // A missing file is simply not current; otherwise the whole installed file is hashed.
    return QFileInfo::exists(entry.installedPath) &&
           FileDigest::ofFile(entry.installedPath).matches(entry.md5, entry.fileSize);
}

// The new file keeps the rights of the file it replaces; a file new to the program folder may
// be read by all, and run by all when the update marks it executable.
mode_t modeFor(const QString& replaced, const QString& source)
{
    struct stat info = {};
    // Only a regular file passes on its bits, masked to 0777 so setuid, setgid and sticky bits are
    // dropped; a link or other type counts as new.
    if (::lstat(native(replaced).constData(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 0777;
    // Only the owner's execute bit of the staged file decides.
    const bool executable = QFileInfo(source).permissions() & QFile::ExeOwner;
    return executable ? 0755 : 0644;
}

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

InstallTransaction::InstallTransaction(const UpdateFolders& folders, InstallJournal& journal,
                                       InstallQuestions& questions)
    : folders_(folders), journal_(journal), questions_(questions)
{
}

InstallTransaction::~InstallTransaction() = default;

bool InstallTransaction::refuse(const QString& text)
{
    questions_.warn(translate("Error!"),
                    text + QLatin1Char(' ') +
                        translate("The update was stopped; nothing was changed."));
    return false;
}

bool InstallTransaction::stage(const UpdateFileEntry& entry)
{
    const QString& destination = entry.newPath;
    // Both the current and the new location must resolve inside the program folder before anything
    // is written.
    for (const QString& path : {entry.installedPath, destination})
        if (!UpdateFolders::resolvesInside(path, folders_.appDir()))
            return refuse(QCoreApplication::translate(
                              "MCsUpdateInfo",
                              "The update information names a file outside the program folder: %1")
                              .arg(path));
    const QString source = folders_.stagedFile(entry);
    if (!QFileInfo::exists(source)) {
        // Nothing was fetched for it: right when nothing about it has to change.
        if (entry.ignore || installedCopyIsCurrent(entry)) return true;
        return refuse(translate("The new file for %1 is missing.").arg(destination));
    }
    if (!createFolderFor(destination))
        return refuse(translate("Update %1 failed!").arg(destination));

    QString temporary;
    int fd = -1;
    // Each failure asks the user to close the file and try again. A journal failure ends at once,
    // since retrying cannot help.
    while ((fd = createTemporary(destination, &temporary)) < 0) {
        const QString question =
            translate("%1 needs to be closed before installing the updates.\n\nPlease close it to "
                      "continue.")
                .arg(destination);
        if (fd == kJournalFailed || !questions_.askRetryLocked(question))
            return refuse(translate("Update failed!"));
    }
    // Recorded before the copy, so rollback() deletes the temporary even when the copy below
    // fails.
    staged_.append({entry, temporary});
    // Rights are set before any data is written; a failed fchmod skips the copy.
    const Copy copy = ::fchmod(fd, modeFor(destination, source)) == 0
                          ? copyVerified(source, fd, entry)
                          : Copy::Failed;
    // Closed on every path; a close error counts as a failed install of this file.
    const bool closed = ::close(fd) == 0;
    if (copy == Copy::Verified && closed) return true;
    // A cancelled copy ends without a warning.
    if (cancelled_ && *cancelled_) return false;
    if (copy == Copy::Mismatch)
        return refuse(translate("The new file for %1 does not match the update information; it "
                                "was not installed.")
                          .arg(destination));
    return refuse(translate("Update %1 failed!").arg(destination));
}

bool InstallTransaction::createFolderFor(const QString& path)
{
    QStringList missing;
    // Walks up from the destination's folder and collects each missing ancestor, outermost first.
    // For example, app/a/b/f with only app present gives app/a, then app/a/b.
    for (QFileInfo folder(QFileInfo(path).absolutePath()); !present(folder.absoluteFilePath());
         folder = QFileInfo(folder.absolutePath()))
        missing.prepend(folder.absoluteFilePath());
    for (const QString& folder : missing)
        if (!journal_.recordFolder(folder) || !QDir().mkdir(folder)) return false;
    return true;
}

int InstallTransaction::createTemporary(const QString& destination, QString* temporary)
{
    const QFileInfo info(destination);
    constexpr int kNameTries = 8;
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        *temporary = QStringLiteral("%1/.%2.ostra-new-%3")
                         .arg(info.absolutePath(), info.fileName())
                         .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        // Journalled first, so that even a crash leaves no stray file behind.
        if (!journal_.recordAdded(*temporary)) return kJournalFailed;
        // O_EXCL and O_NOFOLLOW refuse any file or link already at that name instead of writing
        // through it.
        const int fd = ::open(native(*temporary).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        // Only a name clash tries another name. Any other error, or eight clashes in a row, gives
        // -1, which stage() answers with the retry question.
        if (errno != EEXIST) return -1;
    }
    return -1;
}

InstallTransaction::Copy InstallTransaction::copyVerified(const QString& source, int fd,
                                                          const UpdateFileEntry& entry)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return Copy::Failed;
    // The bytes checked are the bytes written: the digest is taken while copying.
    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray block(int(kCopyBlockBytes), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        // Checked between blocks, so a cancel stops a large file within one block.
        if (cancelled_ && *cancelled_) return Copy::Failed;
        const qint64 got = in.read(block.data(), block.size());
        if (got < 0) return Copy::Failed;
        if (got == 0) break;
        hash.addData(block.constData(), int(got));
        if (!writeAll(fd, block.constData(), got)) return Copy::Failed;
        total += got;
        // copied_ adds up across every file of the installation, so progress_ sees the running
        // total of all of them.
        copied_ += got;
        if (progress_) progress_(copied_);
    }
    const FileDigest digest{QString::fromLatin1(hash.result().toHex()), total};
    // Reported apart from other failures so stage() can say that the file differs from the update
    // information.
    if (!digest.matches(entry.md5, entry.fileSize)) return Copy::Mismatch;
    // The data is synced only after it is verified; a sync error is a plain failure.
    return ::fsync(fd) == 0 ? Copy::Verified : Copy::Failed;
}

bool InstallTransaction::moveToBackup(const QString& path, const QString& backupPath)
{
    // Each path is moved at most once, so a second entry for it, or a path that already holds a
    // new file, cannot replace the saved original. A missing path has nothing to save.
    if (backedUp_.contains(path) || !present(path)) return true;
    if (!QDir().mkpath(QFileInfo(backupPath).absolutePath())) return false;
    // A backup of an earlier update under the same name gives way to this one.
    if (present(backupPath) && !QFile::remove(backupPath)) return false;
    // Moved, not copied: a link stays a link and the old file comes back byte for byte.
    if (!journal_.recordReplaced(path, backupPath) ||
        ::rename(native(path).constData(), native(backupPath).constData()) != 0)
        return false;
    backedUp_.insert(path);
    return true;
}

bool InstallTransaction::putInPlace(const Staged& staged)
{
    const UpdateFileEntry& entry = staged.entry;
    // The old installed file is moved aside first. When the entry installs under another name,
    // whatever stands at that name is saved too, under its own backup name.
    if (!moveToBackup(entry.installedPath, folders_.backupFile(entry))) return false;
    if (entry.newPath != entry.installedPath &&
        !moveToBackup(entry.newPath, folders_.backupFileOf(entry.newPathAsWritten)))
        return false;
    backedUp_.insert(entry.newPath); // from now on it holds a new file, not an old one
    // Journalled after the backups, so restore(), working newest first, removes the new file
    // before moving the old one back over its name.
    return journal_.recordAdded(entry.newPath) &&
           ::rename(native(staged.temporary).constData(), native(entry.newPath).constData()) == 0;
}

bool InstallTransaction::commit()
{
    // Stops at the first failure; changes already made stay until rollback().
    for (const Staged& staged : staged_)
        if (!putInPlace(staged))
            return refuse(translate("Update %1 failed!").arg(staged.entry.newPath));
    return true;
}

bool InstallTransaction::rollback()
{
    // Temporaries are deleted directly; their "added" records then find nothing left to remove.
    for (const Staged& staged : staged_)
        QFile::remove(staged.temporary);
    staged_.clear();
    // restore() also undoes committed moves and deletes the journal only when every change was
    // undone.
    return InstallJournal::restore(folders_.backup());
}

} // namespace veldar
