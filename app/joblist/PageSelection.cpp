#include "app/joblist/PageSelection.h"

#include <QStringList>

namespace veldar {

namespace {

bool isPageNumber(const QString& text, int totalPages)
{
    bool ok = false;
    const int page = text.trimmed().toInt(&ok, 10);
    return ok && page >= 1 && page <= totalPages;
}

} // namespace

QByteArray PageSelection::store(const QString& text, const QString& allText)
{
    if (text == allText) return QByteArrayLiteral("All");
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > kMaxBytes) {
        int end = kMaxBytes;
        // Back off over continuation bytes so no character is cut in half.
        while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            --end;
        bytes.truncate(end);
    }
    return bytes;
}

QString PageSelection::display(const QByteArray& stored, const QString& allText)
{
    if (stored.isEmpty() || stored == "All") return allText;
    return QString::fromUtf8(stored);
}

bool PageSelection::isValid(const QString& text, int totalPages, const QString& allText)
{
    if (text == allText) return true;
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString& part : parts) {
        const QString item = part.trimmed();
        if (item.contains(QLatin1Char('-'))) {
            const QStringList ends = item.split(QLatin1Char('-'), Qt::KeepEmptyParts);
            for (const QString& end : ends)
                if (!isPageNumber(end, totalPages)) return false;
        } else if (!isPageNumber(item, totalPages)) {
            return false;
        }
    }
    return true;
}

} // namespace veldar
