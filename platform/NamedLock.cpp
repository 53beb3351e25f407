#include "platform/NamedLock.h"

#include "platform/PrivateFolder.h"

#include <QDir>
#include <QThread>

namespace veldar {

namespace {

QString lockPath(const QString& name, const QString& folder)
{
    const QString dir = folder.isEmpty() ? userTempFolder() : folder;
    // No folder of our own: no lock file anywhere else either.
    if (dir.isEmpty()) return QString();
    return QDir(dir).filePath(name + QStringLiteral(".lock"));
}

} // namespace

NamedLock::NamedLock(const QString& name, const QString& folder)
    : fileName_(lockPath(name, folder)), file_(fileName_)
{
    // A holder may keep the lock for as long as a download takes; only a dead holder's
    // file is stale.
    file_.setStaleLockTime(0);
}

NamedLock::~NamedLock()
{
    release();
}

bool NamedLock::acquire(int tries, int intervalMs)
{
    if (fileName_.isEmpty()) return false;
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (file_.tryLock(0)) return true;
        QThread::msleep(static_cast<unsigned long>(intervalMs));
    }
    return false;
}

void NamedLock::release()
{
    if (file_.isLocked()) file_.unlock();
}

} // namespace veldar
