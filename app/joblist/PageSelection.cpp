/*
 * Converts page-selection text between its cell and record forms and checks it against a page
 * count. check splits the text on commas and then on dashes, and judges every number through
 * checkNumber.
 */
#include "app/joblist/PageSelection.h"

#include <QStringList>

namespace veldar {

namespace {

using Verdict = PageSelection::Verdict;

Verdict checkNumber(const QString& text, int totalPages)
{
    bool ok = false;
    const int page = text.trimmed().toInt(&ok, 10);
    if (!ok) return Verdict::NotSelection;
    // For example, with 10 pages "0" and "11" are out of range, while "x" and "" are not numbers.
    return page >= 1 && page <= totalPages ? Verdict::Valid : Verdict::OutOfRange;
}

} // namespace

QByteArray PageSelection::store(const QString& text, const QString& allText)
{
    if (text == allText) return QByteArrayLiteral("All");
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > kMaxBytes) {
        // For example, if byte 1022 starts a two-byte character, byte 1023 is its continuation
        // byte. end then backs off to 1022, so the character is dropped whole.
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

PageSelection::Verdict PageSelection::check(const QString& text, int totalPages,
                                            const QString& allText)
{
    if (text == allText) return Verdict::Valid;
    // The form is judged over the whole text first: "abc,99" is not a selection at all.
    Verdict verdict = Verdict::Valid;
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString& part : parts) {
        for (const QString& end : part.trimmed().split(QLatin1Char('-'), Qt::KeepEmptyParts)) {
            const Verdict number = checkNumber(end, totalPages);
            // A bad form ends the check at once, but an out-of-range number only marks the
            // verdict. So "99,abc" with 10 pages is still NotSelection, and so is "1-", whose
            // empty end fails.
            if (number == Verdict::NotSelection) return number;
            if (number == Verdict::OutOfRange) verdict = number;
        }
    }
    return verdict;
}

} // namespace veldar
