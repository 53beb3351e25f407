#pragma once

#include "layoutmodel/CCellGrid.h"
#include "layoutmodel/CCellStyleTables.h"

#include <cstdint>
#include <optional>

namespace veldar {

/// How one table cell, or a merged range of cells, looks and what it holds.
struct CCellFormat
{
    int fontIdx = 0;
    int fillIdx = 0;
    CBorderInfo edges; ///< the outer edges of the whole range
    int hAlign = HAlignGeneral;
    int vAlign = VAlignCenter;
    int wrap = 0;
    int indent = 0;               ///< points
    int spaceBefore = 0;          ///< twips above the text (Word)
    int spaceAfter = 0;           ///< twips below the text (Word)
    int stringIdx = -1;           ///< shared string of the range, -1 = none
    int numFmtId = 0;             ///< worksheets: number format of `number`
    std::optional<double> number; ///< worksheets: the range's value when it is a number
};

/// Formats the cells of a range: each cell gets the range's outer edges that it lies on (the
/// left edge only in the first column and so on), the de-duplicated cell style, and the string
/// (or number) only in the top-left cell; the rows are marked as having content. Positions outside
/// the grid are skipped. Shared by Word/PowerPoint tables and worksheets.
void SetCellRange(CCellGrid& grid, CCellStyleTables& styles, int firstRow, int firstCol,
                  int lastRow, int lastCol, const CCellFormat& format);

/// The grid of a table placed on a Word or PowerPoint page, with its own style tables.
struct CTableInfo : CCellGrid, CCellStyleTables
{
    int32_t left = 0; ///< indent from the left page edge, twips

    void SetCellRange(int firstRow, int firstCol, int lastRow, int lastCol,
                      const CCellFormat& format)
    {
        veldar::SetCellRange(*this, *this, firstRow, firstCol, lastRow, lastCol, format);
    }
};

} // namespace veldar
