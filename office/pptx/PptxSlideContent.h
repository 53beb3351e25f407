#pragma once

#include "office/dml/CBrDMLParagraph.h"
#include "office/dml/CBrDMLTable.h"

#include <cstdint>
#include <vector>

namespace veldar {

class COOXDocument;
struct CLineInfo;
struct CTableInfo;

/// What one line of a frame becomes: the paragraph of the frame's text box, and the parts of
/// the line that the page sets further right, each to be placed at its own left edge.
struct SlideParagraph
{
    struct Placed
    {
        int32_t left = 0; ///< twips from the frame's left
        CBrDMLParagraph paragraph;
    };
    CBrDMLParagraph paragraph;
    std::vector<Placed> placed;
};

/// The line's paragraph attribute and one run per text piece. A piece of TABs stands for a gap
/// on the page; where the page gives the position of the text after it, the gap becomes the
/// paragraph's left margin (at the start of the line) or the start of a placed part (inside
/// it), because presentation readers do not all honour a paragraph's own tab size. Otherwise
/// the TABs stay as text.
SlideParagraph slideParagraph(const CLineInfo& line, const COOXDocument& document);

/// The DrawingML table of a table of the layout model: its grid in EMU, merged ranges
/// (rowSpan and gridSpan on the first cell, vMerge and hMerge on the cells covered), each
/// cell's edges, fill, alignment and rich text.
CBrDMLTable slideTable(const CTableInfo& table);

/// Edge widths of table cells, EMU.
inline constexpr long long kThinEdgeWidth = 6350;   // half a point, as Word's tables have
inline constexpr long long kThickEdgeWidth = 19050; // one and a half points

} // namespace veldar
