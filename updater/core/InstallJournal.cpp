#include "updater/core/InstallJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QUrl>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace veldar {

namespace {

constexpr char kReplaced = 'R';
constexpr char kAdded = 'A';
constexpr char kFolder = 'D';
constexpr char kComplete = 'C';

QString decoded(const QByteArray& field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

// Something is at `path`, a dangling link included.
bool present(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool undo(char kind, const QString& path, const QString& backup)
{
    switch (kind) {
    case kReplaced:
        // The old file went to the backup by a rename; it comes back the same way, over
        // whatever stands at its name now. No backup and the file in place: done before.
        if (!present(backup)) return present(path);
        return ::rename(QFile::encodeName(backup).constData(),
                        QFile::encodeName(path).constData()) == 0;
    case kAdded:
        return !present(path) || QFile::remove(path);
    case kFolder:
        return !present(path) || QDir().rmdir(path);
    case kComplete:
        return true;
    }
    return false;
}

} // namespace

QString InstallJournal::pathIn(const QString& backupFolder)
{
    return backupFolder + QStringLiteral("/.install-journal");
}

bool InstallJournal::begin(const QString& backupFolder)
{
    file_.close();
    file_.setFileName(pathIn(backupFolder));
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool InstallJournal::recordReplaced(const QString& path, const QString& backup)
{
    return append(kReplaced, path, backup);
}

bool InstallJournal::recordAdded(const QString& path)
{
    return append(kAdded, path);
}

bool InstallJournal::recordFolder(const QString& path)
{
    return append(kFolder, path);
}

bool InstallJournal::recordComplete()
{
    return append(kComplete, QString());
}

bool InstallJournal::isInterrupted(const QString& backupFolder)
{
    QFile file(pathIn(backupFolder));
    if (!file.open(QIODevice::ReadOnly)) return false;
    return !file.readAll().endsWith(QByteArray(1, kComplete) + "\t\t\n");
}

bool InstallJournal::append(char kind, const QString& path, const QString& backup)
{
    QByteArray line(1, kind);
    line += '\t' + path.toUtf8().toPercentEncoding() + '\t' + backup.toUtf8().toPercentEncoding() +
            '\n';
    // On disk before the change it describes, or a crash could leave a change unrecorded.
    return file_.write(line) == line.size() && file_.flush() && ::fsync(file_.handle()) == 0;
}

bool InstallJournal::restore(const QString& backupFolder)
{
    QFile file(pathIn(backupFolder));
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) return false;
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    bool complete = true;
    std::reverse(lines.begin(), lines.end());
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 3 || fields[0].size() != 1) continue; // a line cut by a crash
        if (!undo(fields[0][0], decoded(fields[1]), decoded(fields[2]))) complete = false;
    }
    return complete && QFile::remove(pathIn(backupFolder));
}

} // namespace veldar
