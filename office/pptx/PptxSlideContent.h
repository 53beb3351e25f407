#pragma once

#include "office/dml/CBrDMLParagraph.h"
#include "office/dml/CBrDMLTable.h"

namespace veldar {

class COOXDocument;
struct CLineInfo;
struct CTableInfo;

/// The paragraph of a text box that one line of a frame becomes: the line's paragraph
/// attribute and one run per text piece (a piece of TABs stays that text).
CBrDMLParagraph slideParagraph(const CLineInfo& line, const COOXDocument& document);

/// The DrawingML table of a table of the layout model: its grid in EMU, merged ranges
/// (rowSpan and gridSpan on the first cell, vMerge and hMerge on the cells covered), each
/// cell's edges, fill, alignment and rich text.
CBrDMLTable slideTable(const CTableInfo& table);

/// Edge widths of table cells, EMU.
inline constexpr long long kThinEdgeWidth = 6350;   // half a point, as Word's tables have
inline constexpr long long kThickEdgeWidth = 19050; // one and a half points

} // namespace veldar
