#pragma once

// The grid records that the layout analysis hands to the document builders: the grid of one
// band, page or table, and its cells in reading order.

#include <cstdint>
#include <vector>

namespace veldar {

/// The rows and columns of one grid.
struct GridResult
{
    int32_t columnCount = 0;
    int32_t rowCount = 0;
    std::vector<int32_t> columnWidths; ///< pixels
    std::vector<int32_t> rowHeights;   ///< pixels
};

/// Values of GridCell::hasText.
enum GridCellText : int32_t
{
    GridCellNoText = -1,
    GridCellSeveralLines = 0,
    GridCellOneLine = 1, ///< the builders' text entries
};

/// One cell of a grid: its position, span and rectangle, the text line it holds and the
/// ruled cell it lies in.
struct GridCell
{
    int32_t column = 0, row = 0;
    int32_t extraColumns = 0, extraRows = 0;          ///< 0 for a single position
    int32_t left = 0, top = 0, right = 0, bottom = 0; ///< pixels
    int32_t textIndex = -1;                           ///< index of the cell's text line, or -1
    int32_t hasText = GridCellNoText;
    int32_t ruledCell = -1;                ///< index of the innermost ruled cell holding it, or -1
    uint8_t borderFlags[4] = {0, 0, 0, 0}; ///< left, top, right, bottom edge on the ruled cell's
};

} // namespace veldar
