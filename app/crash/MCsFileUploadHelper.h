#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>

namespace veldar {

/// The body of a multipart form upload as a read-only device: the form head, the file's
/// bytes straight from the disk, then the form tail. The network request reads it in pieces
/// and may rewind it (to follow a redirect).
class MCsFileUploadHelper : public QIODevice
{
    Q_OBJECT

public:
    /// `head` and `tail` are the form parts before and after the file's content.
    MCsFileUploadHelper(const QString& filePath, const QByteArray& head, const QByteArray& tail,
                        QObject* parent = nullptr);

    /// Opens the file too; false when it cannot be read.
    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 position) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile file_;
    QByteArray head_;
    QByteArray tail_;
};

} // namespace veldar
