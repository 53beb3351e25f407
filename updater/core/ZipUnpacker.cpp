/*
 * Unpacks a zip in two passes over one open QuaZip. check walks every entry and compares it with
 * the declared name-to-size map, stopping at the first mismatch without writing anything. Only
 * then does the second pass create folders and stream each file through extractCurrent, capped at
 * its declared size. problem_, reason_, overran_ and written_ carry state from the helpers back to
 * unpack, and undo deletes the files listed in written_ when the second pass stops early; each
 * unpack call resets that state first.
 */
#include "updater/core/ZipUnpacker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

namespace veldar {

namespace {

constexpr qint64 kBlockBytes = 256 * 1024;
// Unix mode bits travel in the high half of the external attributes.
constexpr quint32 kFileTypeMask = 0170000;
constexpr quint32 kSymlinkType = 0120000;
// Any one of the owner, group or other execute bits marks the unpacked file executable for its
// owner.
constexpr quint32 kAnyExecute = 0111;

quint32 unixMode(const QuaZipFileInfo64& info)
{
    // When the high half is zero, the entry counts as neither a link nor executable.
    return info.externalAttr >> 16;
}

bool isSymlink(const QuaZipFileInfo64& info)
{
    return (unixMode(info) & kFileTypeMask) == kSymlinkType;
}

bool isFolderEntry(const QString& name)
{
    return name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
}

// Zips made on Windows may use "\".
QString slashed(const QString& name)
{
    // The copy is needed because replace changes the string it is called on.
    return QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// A name stays inside the folder when it is relative and has no ".." step.
bool staysInside(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    // A drive-letter name such as "C:x" is refused as well.
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':')) return false;
    // Only a whole ".." step is refused: "a/../b" fails, while "a..b" passes.
    const QStringList steps = name.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    return !steps.contains(QStringLiteral(".."));
}

// A folder entry is expected when a declared file lies inside it.
bool holdsDeclaredFile(const QString& folder, const ZipUnpacker::Contents& declared)
{
    // The folder name ends with "/", so "bin/" matches "bin/app" but not "binary".
    for (auto it = declared.cbegin(); it != declared.cend(); ++it)
        if (it.key().startsWith(folder)) return true;
    return false;
}

const QFile::Permissions kPrivateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

bool makePrivatePath(const QString& path)
{
    // mkpath makes missing parents too, but only the last folder gets the 0700 mode.
    if (!QDir().mkpath(path)) return false;
    return QFile::setPermissions(path, kPrivateFolder);
}

} // namespace

ZipUnpacker::Result ZipUnpacker::refuse(const QString& entry, const QString& why)
{
    problem_ = entry;
    reason_ = why;
    return Result::Refused;
}

ZipUnpacker::Result ZipUnpacker::check(QuaZip& zip, const Contents& declared)
{
    QSet<QString> seen;
    QuaZipFileInfo64 info;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        // An unreadable header is a failure of the zip, not a refusal of one entry.
        if (!zip.getCurrentFileInfo(&info)) {
            problem_ = zip.getZipName();
            reason_ = QStringLiteral("unreadable entry");
            return Result::Failed;
        }
        // Tested on the raw name, since staysInside handles both separators itself.
        if (!staysInside(info.name)) return refuse(info.name, QStringLiteral("leaves the folder"));
        if (isSymlink(info)) return refuse(info.name, QStringLiteral("a symbolic link"));
        const QString name = slashed(info.name);
        if (isFolderEntry(name)) {
            if (!holdsDeclaredFile(name, declared))
                return refuse(info.name, QStringLiteral("an undeclared folder"));
            continue;
        }
        // Declaration is tested before duplication; a declared file that is absent from the zip is
        // not refused here.
        if (!declared.contains(name)) return refuse(info.name, QStringLiteral("not declared"));
        if (seen.contains(name)) return refuse(info.name, QStringLiteral("stored twice"));
        seen.insert(name);
        // The header size must match exactly: a header saying 100 bytes for a declared 120 refuses
        // the zip.
        if (qint64(info.uncompressedSize) != declared.value(name))
            return refuse(info.name, QStringLiteral("says %1 bytes where %2 are declared")
                                         .arg(info.uncompressedSize)
                                         .arg(declared.value(name)));
    }
    return Result::Unpacked;
}

ZipUnpacker::Result ZipUnpacker::undo(Result result)
{
    for (const QString& file : written_)
        QFile::remove(file);
    written_.clear();
    filesWritten_ = 0;
    return result;
}

ZipUnpacker::Result ZipUnpacker::unpack(const QString& zipPath, const QString& folder,
                                        const Contents& declared)
{
    problem_.clear();
    reason_.clear();
    filesWritten_ = 0;
    written_.clear();
    QuaZip zip(zipPath);
    if (!zip.open(QuaZip::mdUnzip)) {
        problem_ = zipPath;
        reason_ = QStringLiteral("not a readable zip");
        return Result::Failed;
    }
    // Every entry is checked before the first byte is written, so a refused zip leaves
    // nothing behind.
    const Result checked = check(zip, declared);
    // A refusal or failure from check returns without undo, since nothing has been written yet.
    if (checked != Result::Unpacked) return checked;

    QuaZipFileInfo64 info;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        zip.getCurrentFileInfo(&info);
        const QString name = slashed(info.name);
        const QString target = QDir(folder).filePath(name);
        if (isFolderEntry(name)) {
            if (!makePrivatePath(target)) {
                problem_ = target;
                reason_ = QStringLiteral("cannot make the folder");
                return undo(Result::Failed);
            }
            continue;
        }
        // Cleared for each file so a flag left from an earlier one cannot turn a plain write error
        // into a refusal.
        overran_ = false;
        if (!extractCurrent(zip, target, unixMode(info) & kAnyExecute, declared.value(name))) {
            if (overran_) {
                refuse(info.name, QStringLiteral("holds more than its declared %1 bytes")
                                      .arg(declared.value(name)));
                return undo(Result::Refused);
            }
            problem_ = target;
            reason_ = QStringLiteral("cannot unpack the file");
            return undo(Result::Failed);
        }
        ++filesWritten_;
    }
    // The list serves only undo within this call; the files that came out stay in place.
    written_.clear();
    // A zip holding only folder entries, or no entries at all, reports Empty.
    return filesWritten_ > 0 ? Result::Unpacked : Result::Empty;
}

bool ZipUnpacker::extractCurrent(QuaZip& zip, const QString& target, bool executable,
                                 qint64 maxBytes)
{
    if (!makePrivatePath(QFileInfo(target).absolutePath())) return false;
    QuaZipFile in(&zip);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // NewOnly below fails when anything still stands at the name, so a leftover that cannot be
    // removed stops the file.
    QFile::remove(target); // never write through a link left at that name
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    // Recorded as soon as the file exists, so undo also removes one that was only partly written.
    written_ << target;
    QFile::Permissions mode =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    if (executable) mode |= QFile::ExeOwner | QFile::ExeUser;
    if (!out.setPermissions(mode)) return false;
    QByteArray block(kBlockBytes, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        // One byte more than allowed is enough to tell an overrun.
        const qint64 got =
            in.read(block.data(), std::min<qint64>(block.size(), maxBytes - total + 1));
        if (got < 0) return false;
        if (got == 0) break;
        total += got;
        // With maxBytes 100 and 100 already written, the read asks for 1 byte; any byte returned
        // makes total 101 and flags an overrun.
        if (total > maxBytes) {
            overran_ = true;
            return false;
        }
        if (out.write(block.constData(), got) != got) return false;
    }
    in.close();
    // An error the zip reports only when the entry is closed also fails the file, as does a failed
    // flush.
    return in.getZipError() == UNZ_OK && out.flush();
}

} // namespace veldar
