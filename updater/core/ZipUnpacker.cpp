#include "updater/core/ZipUnpacker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

namespace veldar {

namespace {

constexpr qint64 kBlockBytes = 256 * 1024;
// Unix mode bits travel in the high half of the external attributes.
constexpr quint32 kFileTypeMask = 0170000;
constexpr quint32 kSymlinkType = 0120000;
constexpr quint32 kAnyExecute = 0111;

quint32 unixMode(const QuaZipFileInfo64& info)
{
    return info.externalAttr >> 16;
}

bool isSymlink(const QuaZipFileInfo64& info)
{
    return (unixMode(info) & kFileTypeMask) == kSymlinkType;
}

// A name stays inside the folder when it is relative and has no ".." step; both separators
// count, since zips made on Windows may use "\".
bool staysInside(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':')) return false;
    const QStringList steps = name.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    return !steps.contains(QStringLiteral(".."));
}

const QFile::Permissions kPrivateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

bool makePrivatePath(const QString& path)
{
    if (!QDir().mkpath(path)) return false;
    return QFile::setPermissions(path, kPrivateFolder);
}

} // namespace

ZipUnpacker::Result ZipUnpacker::unpack(const QString& zipPath, const QString& folder)
{
    problem_.clear();
    filesWritten_ = 0;
    QuaZip zip(zipPath);
    if (!zip.open(QuaZip::mdUnzip)) {
        problem_ = zipPath;
        return Result::Failed;
    }
    // Every name is checked before the first byte is written, so a refused zip leaves
    // nothing behind.
    QuaZipFileInfo64 info;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        if (!zip.getCurrentFileInfo(&info)) {
            problem_ = zipPath;
            return Result::Failed;
        }
        if (!staysInside(info.name) || isSymlink(info)) {
            problem_ = info.name;
            return Result::Refused;
        }
    }

    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        zip.getCurrentFileInfo(&info);
        const QString target =
            QDir(folder).filePath(QString(info.name).replace(QLatin1Char('\\'), QLatin1Char('/')));
        const bool isFolder =
            info.name.endsWith(QLatin1Char('/')) || info.name.endsWith(QLatin1Char('\\'));
        const bool ok = isFolder ? makePrivatePath(target)
                                 : extractCurrent(zip, target, unixMode(info) & kAnyExecute);
        if (!ok) {
            problem_ = target;
            return Result::Failed;
        }
        if (!isFolder) ++filesWritten_;
    }
    return filesWritten_ > 0 ? Result::Unpacked : Result::Empty;
}

bool ZipUnpacker::extractCurrent(QuaZip& zip, const QString& target, bool executable)
{
    if (!makePrivatePath(QFileInfo(target).absolutePath())) return false;
    QuaZipFile in(&zip);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QFile::remove(target); // never write through a link left at that name
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QFile::Permissions mode =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    if (executable) mode |= QFile::ExeOwner | QFile::ExeUser;
    if (!out.setPermissions(mode)) return false;
    QByteArray block(kBlockBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(block.data(), block.size());
        if (got < 0) return false;
        if (got == 0) break;
        if (out.write(block.constData(), got) != got) return false;
    }
    in.close();
    return in.getZipError() == UNZ_OK && out.flush();
}

} // namespace veldar
