#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace veldar {

bool ensurePrivateFolder(const QString& path)
{
    if (!QDir().mkpath(path)) return false;
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir()) return false;
#ifdef Q_OS_UNIX
    // In a temporary folder shared by all users a folder of someone else's could hold a link
    // that turns our writes into writes to any file of ours.
    if (info.ownerId() != ::getuid()) return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
#else
    return true;
#endif
}

} // namespace veldar
