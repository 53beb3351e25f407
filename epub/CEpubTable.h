#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veldar {

/// One edge of a table cell: its colour, 0xRRGGBB.
using CEpubEdge = std::optional<uint32_t>;

/// One run of a cell's text.
struct CEpubCellRun
{
    int attr = 0; ///< index into the book's text attributes
    std::u16string text;
    bool startsRow = false; ///< the first run of the cell's second or later row of text
};

/// A cell of a table, or a merged range of cells, placed at its top-left grid position.
struct CEpubCell
{
    int row = 0, col = 0, lastRow = 0, lastCol = 0; ///< inclusive
    uint32_t fill = 0;                              ///< 0xAARRGGBB as measured; 0 = none
    CEpubEdge top, left, bottom, right;             ///< the range's outer edges
    int hAlign = 0;                                 ///< 1 left, 2 centre, 3 right, 0 none
    double indent = 0;                              ///< points
    int vAlign = 0;                                 ///< 0 top, 1 middle, 2 bottom
    std::vector<CEpubCellRun> runs;
};

/// A table of a book page: column widths and row heights in points and the cells that start
/// at a grid position. Positions covered by another cell's range are not listed.
struct CEpubTable
{
    double left = 0; ///< indent from the page's left edge, points
    std::vector<int> colWidths;
    std::vector<int> rowHeights;
    std::vector<CEpubCell> cells;

    int rowCount() const { return static_cast<int>(rowHeights.size()); }
    int colCount() const { return static_cast<int>(colWidths.size()); }
};

} // namespace veldar
