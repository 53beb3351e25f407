#pragma once

#include "common/PageRecords.h"

namespace veldar {

class COOXDocument;
class CPageInfo;

/// Turns a column of vertical writing into text boxes one character wide whose text wraps into
/// the column (readers do not all set the vertical text direction upright): one box per
/// stretch of evenly spaced characters, at the stretch's place, its line height the page's
/// pitch between the characters. Brackets and dashes, which vertical writing turns, become
/// their vertical presentation forms.
class TextColumnBuilder
{
public:
    TextColumnBuilder(COOXDocument& document, CPageInfo& page);

    /// Adds the boxes of `column` (pixels at `resolution`) to the page. False when the page
    /// takes no more frames.
    bool build(const TextLine& column, float resolution);

private:
    COOXDocument& document_;
    CPageInfo& page_;
};

} // namespace veldar
