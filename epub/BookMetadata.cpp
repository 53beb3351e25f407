#include "epub/BookMetadata.h"

#include "epub/CEpubWriter.h"

#include <algorithm>
#include <cctype>

namespace veldar {

namespace {

bool digits(std::string_view text, size_t from, size_t count)
{
    if (text.size() < from + count) return false;
    return std::all_of(text.begin() + from, text.begin() + from + count,
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool inRange(std::string_view text, size_t from, int low, int high)
{
    const int value = (text[from] - '0') * 10 + (text[from + 1] - '0');
    return value >= low && value <= high;
}

} // namespace

std::string cutUtf8(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes) return std::string(text);
    size_t end = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the cut character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

std::string bookDate(std::string_view pdfDate)
{
    // Characters 3–6 are the year, 7–8 the month, 9–10 the day. A book's date must be a
    // date: what the string does not give is left off rather than made up.
    if (pdfDate.substr(0, 2) != "D:" || !digits(pdfDate, 2, 4)) return {};
    std::string date(pdfDate.substr(2, 4));
    if (!digits(pdfDate, 6, 2) || !inRange(pdfDate, 6, 1, 12)) return date;
    date += "-" + std::string(pdfDate.substr(6, 2));
    if (!digits(pdfDate, 8, 2) || !inRange(pdfDate, 8, 1, 31)) return date;
    return date + "-" + std::string(pdfDate.substr(8, 2));
}

void SetBookMetadata(CEpubWriter& writer, const PdfInfoEntries& info)
{
    writer.SetMetadata("Title", cutUtf8(info.title));
    writer.SetMetadata("Author", cutUtf8(info.author));
    writer.SetMetadata("Subject", cutUtf8(info.subject));
    std::string contributor = cutUtf8(info.creator);
    const std::string producer = cutUtf8(info.producer);
    if (!contributor.empty() && !producer.empty()) contributor += ", ";
    writer.SetMetadata("Contributor", contributor + producer);
    writer.SetMetadata("CreationDate", bookDate(cutUtf8(info.creationDate)));
}

} // namespace veldar
