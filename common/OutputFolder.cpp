/*
 * Opens and makes output folders one component at a time with openat and mkdirat from a held
 * descriptor, refusing links below the base. walk is the shared core: holding walks all but the
 * last component, and make then creates and opens that last one. isTaken tests a name with lstat.
 * A failure yields no handle and a "path: reason" message; an OutputFolder owns its descriptor and
 * closes it on destruction or move assignment.
 */
#include "common/OutputFolder.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldar {

namespace {

constexpr mode_t kFolderMode = 0777; // narrowed by the umask, as for any new folder

QString reason(int error)
{
    // strerror gives text in the locale's encoding, hence fromLocal8Bit.
    return QString::fromLocal8Bit(std::strerror(error));
}

QString failure(const QString& path, const QString& why)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + why;
}

// Opens `name` below `parent` as a folder, never through a link.
int openChild(int parent, const QByteArray& name)
{
    // O_NOFOLLOW makes a link fail with ELOOP, O_DIRECTORY makes a non-folder fail with ENOTDIR,
    // and O_CLOEXEC keeps the descriptor out of started processes.
    return ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Why openChild failed, in words: a link is the case that matters on shared folders.
QString whyNotFolder(int parent, const QByteArray& name, int error)
{
    struct stat st;
    // Only those two errors hint at a link or a file, and fstatat without following tells which;
    // otherwise the system's text is used.
    if ((error == ELOOP || error == ENOTDIR) &&
        ::fstatat(parent, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) return QStringLiteral("is a link, not a folder");
        if (!S_ISDIR(st.st_mode)) return QStringLiteral("is not a folder");
    }
    return reason(error);
}

struct Walk
{
    int handle = -1;
    QString error;
};

// Opens `path`'s base, then each of `components` in turn without following links; with
// `makeMissing` a missing one is made.
Walk walk(const OutputPath& path, const QStringList& components, bool makeMissing)
{
    // An empty base means the current folder; the base itself is opened with links followed.
    const QString base = path.base.isEmpty() ? QStringLiteral(".") : path.base;
    Walk result;
    int handle = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        result.error = failure(base, reason(errno));
        return result;
    }
    QString reached = base;
    for (const QString& component : components) {
        reached = QDir(reached).filePath(component);
        const QByteArray name = QFile::encodeName(component);
        // A ".." component would climb out of the base, so the walk stops there.
        if (component == QLatin1String("..")) {
            ::close(handle);
            result.error = failure(reached, QStringLiteral("leaves its folder"));
            return result;
        }
        int next = openChild(handle, name);
        // EEXIST counts as success when another process made the folder in between; the second
        // open still refuses a link or a file.
        if (next < 0 && errno == ENOENT && makeMissing &&
            (::mkdirat(handle, name.constData(), kFolderMode) == 0 || errno == EEXIST))
            next = openChild(handle, name);
        if (next < 0) {
            // The reason is worked out before the parent is closed, since it needs that handle and
            // close may change errno.
            result.error = failure(reached, whyNotFolder(handle, name, errno));
            ::close(handle);
            return result;
        }
        ::close(handle);
        handle = next;
    }
    result.handle = handle;
    return result;
}

QStringList componentsOf(const QString& relative)
{
    // Empty and "." parts are dropped: "a//./b/" gives a, b.
    QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return parts;
}

} // namespace

OutputFolder OutputFolder::holding(const OutputPath& path, bool makeMissing)
{
    QStringList folders = componentsOf(path.relative);
    // The last component is the file or folder itself, so only its parent is opened; a single name
    // opens the base.
    if (!folders.isEmpty()) folders.removeLast();
    Walk opened = walk(path, folders, makeMissing);
    return OutputFolder(opened.handle, std::move(opened.error));
}

OutputFolder OutputFolder::make(const OutputPath& path, bool mustBeNew)
{
    const QStringList components = componentsOf(path.relative);
    // A relative part that is empty or only "." names nothing to make.
    if (components.isEmpty())
        return OutputFolder(-1, failure(path.filePath(), QStringLiteral("names no folder")));
    OutputFolder parent = holding(path, true);
    if (!parent.isOpen()) return parent;
    const QByteArray name = QFile::encodeName(components.last());
    // An existing name is accepted unless mustBeNew; openChild then still refuses a link or file.
    if (::mkdirat(parent.handle(), name.constData(), kFolderMode) != 0 &&
        (errno != EEXIST || mustBeNew))
        return OutputFolder(-1, failure(path.filePath(), errno == EEXIST
                                                             ? QStringLiteral("exists already")
                                                             : reason(errno)));
    const int handle = openChild(parent.handle(), name);
    if (handle < 0)
        return OutputFolder(-1,
                            failure(path.filePath(), whyNotFolder(parent.handle(), name, errno)));
    return OutputFolder(handle, {});
}

bool OutputFolder::isTaken(const QString& path)
{
    struct stat st;
    // Any lstat error but ENOENT also counts as taken, so a name is free only when it surely does
    // not exist.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 || errno != ENOENT;
}

OutputFolder::~OutputFolder()
{
    if (handle_ >= 0) ::close(handle_);
}

OutputFolder::OutputFolder(OutputFolder&& other) noexcept
    : handle_(other.handle_), error_(std::move(other.error_))
{
    // The moved-from object keeps -1, so its destructor closes nothing.
    other.handle_ = -1;
}

OutputFolder& OutputFolder::operator=(OutputFolder&& other) noexcept
{
    // Without this check, a self-move would close the handle it keeps.
    if (this != &other) {
        if (handle_ >= 0) ::close(handle_);
        handle_ = other.handle_;
        error_ = std::move(other.error_);
        other.handle_ = -1;
    }
    return *this;
}

} // namespace veldar
