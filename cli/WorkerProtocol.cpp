#include "cli/WorkerProtocol.h"

#include <QList>

namespace veldar::cli::WorkerProtocol {

namespace {

constexpr char kRequest[] = "file";
constexpr char kOutcome[] = "done";

QByteArray encoded(const QString& text)
{
    return text.toUtf8().toPercentEncoding();
}

// The fields of `line`, its line end left out. Not trimmed: an empty last field is a field.
QList<QByteArray> fieldsOf(QByteArray line)
{
    if (line.endsWith('\n')) line.chop(1);
    return line.split(' ');
}

QString decoded(const QByteArray& field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

} // namespace

QByteArray request(const BatchInput& file)
{
    return QByteArray(kRequest) + ' ' + encoded(file.path) + ' ' + encoded(file.subfolder) + '\n';
}

std::optional<BatchInput> parseRequest(const QByteArray& line)
{
    // The subfolder may be empty, so a request has three fields, the last one possibly "".
    const QList<QByteArray> fields = fieldsOf(line);
    if (fields.size() != 3 || fields[0] != kRequest || fields[1].isEmpty()) return std::nullopt;
    return BatchInput{decoded(fields[1]), decoded(fields[2])};
}

QByteArray outcome(const FileOutcome& result)
{
    return QByteArray(kOutcome) + ' ' + QByteArray::number(result.status) + ' ' +
           encoded(result.output) + '\n';
}

std::optional<FileOutcome> parseOutcome(const QByteArray& line)
{
    const QList<QByteArray> fields = fieldsOf(line);
    if (fields.size() != 3 || fields[0] != kOutcome) return std::nullopt;
    bool ok = false;
    const int status = fields[1].toInt(&ok);
    if (!ok) return std::nullopt;
    return FileOutcome{status, decoded(fields[2])};
}

} // namespace veldar::cli::WorkerProtocol
