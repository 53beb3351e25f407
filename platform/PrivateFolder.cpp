#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace veldar {

bool ensurePrivateFolder(const QString& given)
{
    // Without its trailing separator: "link/" names the folder the link points to, so a
    // planted link would pass for a folder.
    const QString path = QDir::cleanPath(given);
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

QString userTempFolder()
{
#ifdef Q_OS_UNIX
    const QString folder =
        QDir::tempPath() + QStringLiteral("/veldar-%1/").arg(static_cast<qulonglong>(::getuid()));
#else
    // The temporary folder is the user's own already.
    const QString folder = QDir::tempPath() + QStringLiteral("/veldar/");
#endif
    // One level only, checked before anything is made inside: mkpath() below a planted link
    // would create folders wherever the link points.
    return ensurePrivateFolder(folder) ? folder : QString();
}

QString crashFolderPath()
{
    const QString user = userTempFolder();
    return user.isEmpty() ? QString() : user + QStringLiteral("OstraCrash/");
}

} // namespace veldar
