#pragma once

#include "common/PageRecords.h"

#include <cstdint>
#include <vector>

namespace veldar {

/// Ruled cells that form one table (copies, in top-edge order), and their bounding rectangle.
struct TableGroup
{
    std::vector<RuledCell> cells;
    PixelRect rect;
};

/// One horizontal strip of a page: running text, or a table with the text inside it.
/// A table band's lines and cells are relative to the band's top-left; a text band's lines
/// stay in page coordinates.
struct PageBand
{
    int32_t left = 0, top = 0, right = 0, bottom = 0; ///< pixels, page coordinates
    std::vector<TextLine> lines;
    TableGroup table;    ///< empty for a text band
    uint8_t isTable = 0; ///< 1 table band, 0 text band

    PixelRect rect() const { return {left, top, right, bottom}; }
};

/// The grid of one band, block or page: the cuts between its columns and rows.
struct GridResult
{
    int32_t columnCount = 0;
    int32_t rowCount = 0;
    std::vector<int32_t> columnWidths; ///< pixels, left to right
    std::vector<int32_t> rowHeights;   ///< pixels, top to bottom
};

/// Edge indices of GridCell::border.
enum GridEdge : int
{
    EdgeLeft = 0,
    EdgeTop = 1,
    EdgeRight = 2,
    EdgeBottom = 3
};

/// Values of GridCell::hasText.
enum GridCellText : int32_t
{
    GridCellNoText = -1,
    GridCellSeveralLines = 0,
    GridCellOneLine = 1, ///< the builders' text entries
};

/// One cell of a grid. The writers read a list of these sorted by row, then column: an entry
/// with hasText 1 is a text line, and a change of row starts a new paragraph.
struct GridCell
{
    int32_t column = 0, row = 0;                      ///< grid position of the top-left
    int32_t extraColumns = 0, extraRows = 0;          ///< boundaries strictly inside the cell
    int32_t left = 0, top = 0, right = 0, bottom = 0; ///< pixels, from the grid
    int32_t textIndex = -1; ///< the one text line in the cell (index into BuildGrid's lines), or -1
    int32_t hasText = -1;   ///< 1 exactly one line, -1 none, 0 several
    int32_t ruledCell =
        -1; ///< innermost ruled cell (index into BuildGrid's cells) holding the cell
    uint8_t border[4] = {0, 0, 0, 0}; ///< left, top, right, bottom: edge lies on the ruled cell's

    PixelRect rect() const { return {left, top, right, bottom}; }
};

} // namespace veldar
