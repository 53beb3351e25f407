#include "common/StagedOutput.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldar {

namespace {

// A leftover staging file (from a process that died while writing) only costs a retry.
constexpr int kStagingNameTries = 8;
constexpr mode_t kFileMode = 0666; // narrowed by the umask, as for any new file

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A short name of its own: the real name may already be as long as names can be.
QByteArray randomStagingName()
{
    return QStringLiteral(".veldar-%1.part")
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
        .toLatin1();
}

} // namespace

StagedOutput::StagedOutput(const OutputPath& path)
    : path_(path), folder_(OutputFolder::holding(path))
{
    if (!folder_.isOpen()) {
        error_ = folder_.errorString();
        return;
    }
    if (path_.fileName().isEmpty()) {
        fail(QStringLiteral("names no file"));
        return;
    }
    for (int i = 0; i < kStagingNameTries && handle_ < 0; ++i) {
        stagingName_ = randomStagingName();
        handle_ = ::openat(folder_.handle(), stagingName_.constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
        if (handle_ < 0 && errno != EEXIST) break;
    }
    if (handle_ < 0) {
        stagingName_.clear();
        fail(reason(errno));
    }
}

StagedOutput::~StagedOutput()
{
    discard();
}

QIODevice* StagedOutput::device()
{
    if (!device_ && isOpen()) {
        device_ = std::make_unique<QFile>();
        if (!device_->open(handle_, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            device_.reset();
            return nullptr;
        }
    }
    return device_.get();
}

std::FILE* StagedOutput::stream()
{
    if (!stream_ && isOpen()) {
        // A descriptor of its own: fclose() closes it, while handle_ stays ours to close.
        const int copy = ::fcntl(handle_, F_DUPFD_CLOEXEC, 0);
        if (copy >= 0 && !(stream_ = ::fdopen(copy, "wb"))) ::close(copy);
    }
    return stream_;
}

qint64 StagedOutput::size() const
{
    struct stat st;
    return isOpen() && ::fstat(handle_, &st) == 0 ? qint64(st.st_size) : 0;
}

bool StagedOutput::flushWriters()
{
    bool ok = true;
    // A device its user closed was flushed then, and keeps the error of that flush.
    if (device_)
        ok = (!device_->isOpen() || device_->flush()) && device_->error() == QFileDevice::NoError;
    if (stream_) ok = std::fflush(stream_) == 0 && !std::ferror(stream_) && ok;
    return ok;
}

void StagedOutput::closeWriters()
{
    device_.reset();
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
}

bool StagedOutput::commit()
{
    if (!isOpen()) return false;
    const bool written = flushWriters();
    const int writeError = errno;
    closeWriters();
    const bool closed = ::close(handle_) == 0;
    handle_ = -1;
    if (!written || !closed) {
        fail(reason(written ? errno : writeError));
        discard();
        return false;
    }
    // rename() replaces the final name in one step, a link there as the link itself.
    const QByteArray finalName = QFile::encodeName(path_.fileName());
    if (::renameat(folder_.handle(), stagingName_.constData(), folder_.handle(),
                   finalName.constData()) != 0) {
        fail(reason(errno));
        discard();
        return false;
    }
    stagingName_.clear();
    return true;
}

void StagedOutput::discard()
{
    closeWriters();
    if (handle_ >= 0) ::close(handle_);
    handle_ = -1;
    if (!stagingName_.isEmpty() && folder_.isOpen())
        ::unlinkat(folder_.handle(), stagingName_.constData(), 0);
    stagingName_.clear();
}

void StagedOutput::fail(const QString& why)
{
    if (error_.isEmpty()) error_ = path_.filePath() + QStringLiteral(": ") + why;
}

} // namespace veldar
