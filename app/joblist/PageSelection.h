#pragma once

#include <QByteArray>
#include <QString>

namespace veldar {

/// Page selections as the job list keeps them: "All" or a list such as 1,3,5,7-10, shown in
/// the Selected Pages cell and stored UTF-8 in the job record.
class PageSelection
{
public:
    /// The record field holds at most this many bytes (a 1024-byte field with its zero).
    static constexpr int kMaxBytes = 1023;

    /// The record's value for the cell text `text`: "All" when it is `allText` (the
    /// translated "All"), otherwise the text in UTF-8, cut to kMaxBytes at a character
    /// boundary.
    static QByteArray store(const QString& text, const QString& allText);
    /// The cell text for a stored value: `allText` for "All" or nothing.
    static QString display(const QByteArray& stored, const QString& allText);
    /// Whether the cell text names pages of a document of `totalPages` pages: `allText`, or
    /// comma-separated numbers and ranges whose every number lies in 1..totalPages. Empty
    /// parts, non-numbers and 0 are invalid; a range's order and extra dashes are left to the
    /// engine, which expands the selection.
    static bool isValid(const QString& text, int totalPages, const QString& allText);
};

} // namespace veldar
