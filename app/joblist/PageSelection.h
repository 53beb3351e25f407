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
    /// What a cell text is worth as a page selection of a document of `totalPages` pages.
    enum class Verdict
    {
        Valid,        ///< `allText`, or numbers and ranges of pages 1..totalPages
        NotSelection, ///< an empty part, a word, a dangling dash: not of the form 1,3,5-7
        OutOfRange,   ///< of the form, but naming a page the document does not have
    };
    /// Comma-separated numbers and ranges: empty parts and non-numbers are not a selection;
    /// 0 and numbers past `totalPages` are out of range. A range's order and extra dashes are
    /// left to the engine, which expands the selection.
    static Verdict check(const QString& text, int totalPages, const QString& allText);
    static bool isValid(const QString& text, int totalPages, const QString& allText)
    {
        return check(text, totalPages, allText) == Verdict::Valid;
    }
};

} // namespace veldar
