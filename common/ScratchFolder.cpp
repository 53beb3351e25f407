#include "common/ScratchFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QTemporaryDir>

#include <memory>

namespace veldar {

namespace {

// Held by the process that owns the folder: a folder whose lock can be taken has lost it.
constexpr const char* kOwnerLock = ".owner";
// A folder this young may belong to a process that has not locked it yet.
constexpr qint64 kSettleSeconds = 60;

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

// The process's folder: QTemporaryDir makes it atomically under a fresh random name with mode
// 0700, so neither a folder nor a link planted beforehand is ever used. Removed when the
// process ends, not with an engine: several engines (and the writers) share it.
class ProcessFolder
{
public:
    ProcessFolder()
    {
        // Qt names no temporary folder when TMPDIR names a missing one: the folder would be
        // made in the root folder (or, failing that, not at all).
        const QString parent = QDir::tempPath();
        if (!parent.isEmpty())
            folder_ = std::make_unique<QTemporaryDir>(parent + QLatin1Char('/') +
                                                      QLatin1String(ScratchFolder::kPrefix) +
                                                      QStringLiteral("XXXXXX"));
        if (!folder_ || !folder_->isValid()) {
            const QString named =
                parent.isEmpty() ? QString::fromLocal8Bit(qgetenv("TMPDIR")) : parent;
            problem_ = QStringLiteral("cannot create a scratch folder in %1 (the temporary "
                                      "folder, TMPDIR): %2")
                           .arg(QDir::toNativeSeparators(named),
                                folder_ ? folder_->errorString()
                                        : QStringLiteral("no such folder"));
            return;
        }
        path_ = withSeparator(folder_->path());
        owner_ = std::make_unique<QLockFile>(path_ + QLatin1String(kOwnerLock));
        owner_->tryLock(0);
    }
    const QString& path() const { return path_; }
    const QString& problem() const { return problem_; }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
    QString problem_;
    std::unique_ptr<QLockFile> owner_; ///< after the folder: unlocked before it goes
};

const ProcessFolder& processFolder()
{
    static const ProcessFolder folder;
    return folder;
}

bool isAbandoned(const QFileInfo& folder, uint owner)
{
    if (folder.isSymLink() || !folder.isDir() || folder.ownerId() != owner ||
        folder.lastModified().secsTo(QDateTime::currentDateTime()) < kSettleSeconds)
        return false;
    QLockFile lock(folder.filePath() + QLatin1Char('/') + QLatin1String(kOwnerLock));
    // Only a lock whose process is gone counts as stale, however old it is.
    lock.setStaleLockTime(0);
    return lock.tryLock(0);
}

QMutex redirectLock;
QString redirected;

} // namespace

QString ScratchFolder::path()
{
    QString folder;
    {
        QMutexLocker lock(&redirectLock);
        folder = redirected;
    }
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        return folder;
    }
    return processFolder().path();
}

QString ScratchFolder::problem()
{
    {
        QMutexLocker lock(&redirectLock);
        if (!redirected.isEmpty()) return {};
    }
    return processFolder().problem();
}

int ScratchFolder::removeAbandoned()
{
    const QString own = processFolder().path();
    if (own.isEmpty()) return 0;
    const uint owner = QFileInfo(own).ownerId();
    const QFileInfoList candidates =
        QDir(QDir::tempPath())
            .entryInfoList({QLatin1String(kPrefix) + QLatin1Char('*')},
                           QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    int removed = 0;
    for (const QFileInfo& candidate : candidates) {
        if (withSeparator(candidate.filePath()) == own || !isAbandoned(candidate, owner)) continue;
        if (QDir(candidate.filePath()).removeRecursively()) ++removed;
    }
    return removed;
}

void ScratchFolder::redirect(const QString& folder)
{
    QMutexLocker lock(&redirectLock);
    redirected = folder.isEmpty() ? QString() : withSeparator(folder);
}

} // namespace veldar
