/*
 * Presents a form head, a file's bytes and a form tail as one read-only, seekable device whose
 * size is their sum. readData() maps the current position into whichever of the three ranges holds
 * it. It copies from the in-memory parts or seeks and reads the file, so a rewind restarts
 * cleanly.
 */
#include "app/crash/MCsFileUploadHelper.h"

#include <cstring>

namespace veldar {

MCsFileUploadHelper::MCsFileUploadHelper(const QString& filePath, const QByteArray& head,
                                         const QByteArray& tail, QObject* parent)
    : QIODevice(parent), file_(filePath), head_(head), tail_(tail)
{
}

bool MCsFileUploadHelper::open(OpenMode mode)
{
    // Any write mode is refused, and the file must open before the device does.
    if ((mode & WriteOnly) || !file_.open(QIODevice::ReadOnly)) return false;
    return QIODevice::open(mode);
}

void MCsFileUploadHelper::close()
{
    file_.close();
    QIODevice::close();
}

qint64 MCsFileUploadHelper::size() const
{
    // The file's size is taken at each call, not at open.
    return head_.size() + file_.size() + tail_.size();
}

bool MCsFileUploadHelper::seek(qint64 position)
{
    // Allows positions from 0 to the end inclusive.
    return position >= 0 && position <= size() && QIODevice::seek(position);
}

qint64 MCsFileUploadHelper::readData(char* data, qint64 maxSize)
{
    qint64 done = 0;
    // pos() is the device position. QIODevice advances it by the returned count after readData()
    // returns.
    qint64 at = pos();
    const qint64 headEnd = head_.size();
    const qint64 fileEnd = headEnd + file_.size();
    while (done < maxSize && at < size()) {
        qint64 got = 0;
        if (at < headEnd) {
            got = qMin(maxSize - done, headEnd - at);
            std::memcpy(data + done, head_.constData() + at, size_t(got));
        } else if (at < fileEnd) {
            // Seeks on every read because the device may have been rewound.
            if (!file_.seek(at - headEnd)) return -1;
            // With a 100-byte head and a 1000-byte file, position 150 reads from file offset 50,
            // at most 950 bytes.
            got = file_.read(data + done, qMin(maxSize - done, fileEnd - at));
            if (got <= 0) return -1; // the file shrank or failed under us
        } else {
            // The tail fills from position fileEnd up to size().
            got = qMin(maxSize - done, size() - at);
            std::memcpy(data + done, tail_.constData() + (at - fileEnd), size_t(got));
        }
        done += got;
        at += got;
    }
    return done;
}

} // namespace veldar
