#pragma once

#include "common/PageRecords.h"

namespace veldar {

/// Where a cell's text sits in its cell.
struct CellAlignment
{
    int hAlign = 1; ///< 1 left, 2 center, 3 right
    int vAlign = 0; ///< 0 top, 1 center, 2 bottom
    int indent = 0; ///< points
    /// Word and PowerPoint: the text's gap from the top edge (top alignment) or the bottom edge
    /// (bottom alignment), twips; kept as space before or after the cell's paragraph.
    int spaceBefore = 0;
    int spaceAfter = 0;
};

/// Which rule decides a right alignment.
enum class CellAlignmentRule
{
    WordPowerPoint, ///< text is left-aligned with an indent or centred
    Excel,          ///< text may also be right-aligned with an indent
};

/// The alignment that reproduces text box `text` in cell `cell` (pixels at `resolution`):
/// centred when the gaps on both sides are within 10 % of each other, otherwise aligned to
/// the nearer edge (left only, for Word and PowerPoint) with the gap as indent. Vertically the
/// same, with the gap as space before or after the paragraph for Word and PowerPoint.
CellAlignment alignTextInCell(const PixelRect& cell, const PixelRect& text, float resolution,
                              CellAlignmentRule rule);

} // namespace veldar
