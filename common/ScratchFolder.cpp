#include "common/ScratchFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>

namespace veldar {

namespace {

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

// Removes the process's folder when the process ends, not with an engine: several engines
// (and the writers) share it.
class ProcessFolder
{
public:
    ProcessFolder()
        : path_(withSeparator(ScratchFolder::parentPath()) +
                QString::number(QCoreApplication::applicationPid()) + QLatin1Char('/'))
    {
    }
    ~ProcessFolder() { QDir(path_).removeRecursively(); }
    const QString& path() const { return path_; }

private:
    QString path_;
};

QMutex redirectLock;
QString redirected;

} // namespace

QString ScratchFolder::parentPath()
{
    return QDir::tempPath() + QStringLiteral("/pdf_convert");
}

QString ScratchFolder::path()
{
    QString folder;
    {
        QMutexLocker lock(&redirectLock);
        folder = redirected;
    }
    if (folder.isEmpty()) {
        static const ProcessFolder processFolder;
        folder = processFolder.path();
    }
    QDir().mkpath(folder);
    return folder;
}

void ScratchFolder::redirect(const QString& folder)
{
    QMutexLocker lock(&redirectLock);
    redirected = folder.isEmpty() ? QString() : withSeparator(folder);
}

} // namespace veldar
