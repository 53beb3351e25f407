#include "updater/core/InstallJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QUrl>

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

bool sameContent(const QString& a, const QString& b)
{
    QFile first(a), second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly)) return false;
    if (first.size() != second.size()) return false;
    for (;;) {
        const QByteArray block = first.read(512 * 1024);
        if (block != second.read(512 * 1024)) return false;
        if (block.isEmpty()) return true;
    }
}

// Writes `from`'s bytes over `to` in place, so that `to` keeps its permissions. A file the
// installation never got to write is left alone: it may be a running program.
bool copyContent(const QString& from, const QString& to)
{
    if (!QFileInfo::exists(to)) return QFile::copy(from, to);
    if (sameContent(from, to)) return true;
    QFile in(from), out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray block;
    while (!(block = in.read(512 * 1024)).isEmpty())
        if (out.write(block) != block.size()) return false;
    return !in.error() && out.flush();
}

bool undo(char kind, const QString& path, const QString& backup)
{
    switch (kind) {
    case kReplaced:
        return copyContent(backup, path);
    case kAdded:
        return !QFileInfo::exists(path) || QFile::remove(path);
    case kFolder:
        return !QFileInfo::exists(path) || QDir().rmdir(path);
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
