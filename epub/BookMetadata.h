#pragma once

#include <string>
#include <string_view>

namespace veldar {

class CEpubWriter;

/// The information entries of a PDF that a book shows, as UTF-8.
struct PdfInfoEntries
{
    std::string title, author, subject, creator, producer, creationDate;
};

/// Information values are kept to this many bytes.
inline constexpr size_t kMaxInfoBytes = 255;

/// `text` cut to at most `maxBytes` bytes, never inside a UTF-8 character.
std::string cutUtf8(std::string_view text, size_t maxBytes = kMaxInfoBytes);

/// The date of a PDF date string "D:YYYYMMDDHHmmSS…" as YYYY-MM-DD, or as YYYY-MM or YYYY
/// when the string gives no more; empty when it is no PDF date.
std::string bookDate(std::string_view pdfDate);

/// Hands `info` to the writer: Title, Author and Subject as they are, Contributor as Creator
/// and Producer joined by ", " (either alone when the other is empty), CreationDate as a date.
/// Every value is cut to kMaxInfoBytes.
void SetBookMetadata(CEpubWriter& writer, const PdfInfoEntries& info);

} // namespace veldar
