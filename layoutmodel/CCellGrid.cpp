/*
 * Keeps a table or worksheet as row and column vectors plus a row-major cell vector. After
 * SetGridSize that vector's length is their product, and cell(row, col) relies on this.
 */
#include "layoutmodel/CCellGrid.h"

#include <algorithm>

namespace veldar {

void CCellGrid::SetGridSize(int rowCount, int colCount)
{
    // A negative count would convert to a huge size for assign, so it becomes an empty dimension
    // instead.
    rowCount = std::max(rowCount, 0);
    colCount = std::max(colCount, 0);
    rows.assign(rowCount, CRowInfo{});
    cols.assign(colCount, CColInfo{});
    cells.assign(static_cast<size_t>(rowCount) * colCount, CCell{});
}

void CCellGrid::SetRowHeight(int row, int32_t twips)
{
    if (row >= 0 && row < rowCount()) rows[row].height = twips;
}

void CCellGrid::SetColWidth(int col, int32_t twips)
{
    if (col >= 0 && col < colCount()) cols[col].width = twips;
}

void CCellGrid::AddMerge(int firstRow, int firstCol, int lastRow, int lastCol)
{
    merges.push_back({firstCol, lastCol, firstRow, lastRow});
}

// Scans in the order the merges were added, so where ranges overlap the earliest one is returned.
const tagCellRange* CCellGrid::mergeAt(int row, int col) const
{
    for (const tagCellRange& range : merges)
        if (range.contains(row, col)) return &range;
    return nullptr;
}

} // namespace veldar
