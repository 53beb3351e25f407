#include "fuzz/FuzzScratch.h"

#include <QFile>

#include <cstdlib>

namespace veldar {

FuzzScratch::FuzzScratch()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (!folder_.isValid()) std::abort();
}

QString FuzzScratch::write(const uint8_t* data, size_t size, const QString& name) const
{
    const QString file = path(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort(); // the harness's own failure, not a finding in the code under test
    return file;
}

QString FuzzScratch::path(const QString& name) const
{
    return folder_.filePath(name);
}

} // namespace veldar
