#include "engine/encoders/StagedFile.h"

#include "engine/mupdf/MuError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

namespace veldar {

namespace {

// A leftover staging file (from a process that died while writing) only costs a retry.
constexpr int kStagingNameTries = 4;

} // namespace

StagedFile::StagedFile(const QString& path) : path_(path)
{
    for (int i = 0; i < kStagingNameTries; ++i) {
        // A short name of its own: the real name may already be as long as names can be.
        const QString name = QFileInfo(path).dir().filePath(
            QStringLiteral(".veldar-%1.part")
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        QFile file(name);
        // NewOnly: never write through a name someone else created; the file gets the
        // ordinary permissions of a new file.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            staging_ = QFile::encodeName(name);
            return;
        }
        if (!QFile::exists(name)) break;
    }
    throw MuError(formatMessage("File Open Error : %s", path.toStdString()));
}

StagedFile::~StagedFile()
{
    if (stream_) std::fclose(stream_);
    if (!committed_ && !staging_.isEmpty()) std::remove(staging_.constData());
}

std::FILE* StagedFile::stream()
{
    if (!stream_) stream_ = std::fopen(staging_.constData(), "wb");
    if (!stream_) throw MuError(formatMessage("File Open Error : %s", path_.toStdString()));
    return stream_;
}

void StagedFile::commit()
{
    if (stream_) {
        const bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
        const bool closed = std::fclose(stream_) == 0;
        stream_ = nullptr;
        if (!written || !closed) fail();
    }
    // rename() replaces an existing file in one step.
    if (std::rename(staging_.constData(), QFile::encodeName(path_).constData()) != 0) fail();
    committed_ = true;
}

void StagedFile::fail(const char* detail) const
{
    std::string message = formatMessage("cannot save image: %s", path_.toStdString());
    if (detail && *detail) message += std::string(" (") + detail + ")";
    throw MuError(message);
}

} // namespace veldar
