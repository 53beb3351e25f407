/*
 * Applies one format to a rectangular range of a grid. Each cell inside the grid gets a border
 * made of only the outer edges it lies on, and a style de-duplicated through the style tables. The
 * text or number goes only into the top-left cell.
 */
#include "layoutmodel/CTableInfo.h"

namespace veldar {

namespace {

// The part of the range's outer edges that the cell at (row, col) lies on.
CBorderInfo edgesOfCell(const CBorderInfo& outer, bool firstRow, bool firstCol, bool lastRow,
                        bool lastCol)
{
    CBorderInfo edges;
    // In a 2×3 range, the cell in the first row and last column gets the top and right edges only;
    // a one-cell range gets all four.
    if (firstCol) {
        edges.leftColor = outer.leftColor;
        edges.leftStyle = outer.leftStyle;
    }
    if (firstRow) {
        edges.topColor = outer.topColor;
        edges.topStyle = outer.topStyle;
    }
    if (lastCol) {
        edges.rightColor = outer.rightColor;
        edges.rightStyle = outer.rightStyle;
    }
    if (lastRow) {
        edges.bottomColor = outer.bottomColor;
        edges.bottomStyle = outer.bottomStyle;
    }
    return edges;
}

} // namespace

void SetCellRange(CCellGrid& grid, CCellStyleTables& styles, int firstRow, int firstCol,
                  int lastRow, int lastCol, const CCellFormat& format)
{
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            // Cells outside the grid are skipped, but the rest still compare against the given
            // first and last row and column. So where the range runs past the grid, the cells at
            // the grid's edge get no outer edge on that side, and if the top-left position is
            // outside, no cell shows the text.
            if (!grid.inside(row, col)) continue;
            const CBorderInfo edges = edgesOfCell(format.edges, row == firstRow, col == firstCol,
                                                  row == lastRow, col == lastCol);
            CCell& cell = grid.cell(row, col);
            const bool topLeft = row == firstRow && col == firstCol;
            // Only the range's first cell shows the text; the spacing is its alone.
            cell.styleIdx = styles.AddCellStyle(
                format.fontIdx, format.fillIdx, styles.AddBorder(edges), format.hAlign,
                format.vAlign, format.wrap, format.indent, topLeft ? format.spaceBefore : 0,
                topLeft ? format.spaceAfter : 0, format.numFmtId);
            // Every other cell gets -1 and no number, clearing any content it held before.
            cell.sharedStringIdx = topLeft ? format.stringIdx : -1;
            cell.number = topLeft ? format.number : std::nullopt;
            grid.rows[row].hasContent = 1;
        }
    }
}

} // namespace veldar
