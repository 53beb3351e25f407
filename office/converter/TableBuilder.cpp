/*
 * Turns a measured table into model cells: it sizes the grid, converts column widths and row
 * heights to twips, then handles each grid cell on its own. A cell that spans more than one
 * position becomes a merged range. Its ruled cell, when the index is valid, supplies the fill and
 * edges, and its text lines supply a rich string or a number and an alignment. The resulting
 * format is applied to the cell's whole range, and the style tables collect fonts, fills, number
 * formats and strings, returning the indices the format stores.
 */
#include "office/converter/TableBuilder.h"

#include "common/GridCellText.h"
#include "common/Units.h"

#include "layoutmodel/CTableInfo.h"
#include "layoutmodel/flow/SpanAttributes.h"
#include "office/converter/PlainNumber.h"

#include <algorithm>
#include <optional>

namespace veldar {

namespace {

// Marks a ruled side that has no line; setEdge then leaves that edge unset.
constexpr uint32_t kNoLine = 0xFFFFFFFF; // a ruled side without a line under it

// Ruled-cell sides are stored top, right, bottom, left; grid-cell edge flags left, top,
// right, bottom.
enum Side
{
    Top = 0,
    Right = 1,
    Bottom = 2,
    Left = 3
};
enum Flag
{
    FlagLeft = 0,
    FlagTop = 1,
    FlagRight = 2,
    FlagBottom = 3
};

// The cell's text as one string: a run per span, rows separated by line feeds.
CSharedString richTextOf(const std::vector<const TextLine*>& lines)
{
    // Each span becomes a run; the first run of every row after the first starts with a line feed,
    // and lines within a row are joined with no separator.
    CSharedString text;
    bool firstRow = true;
    for (const auto& row : readingRows(lines)) {
        bool rowStart = true;
        for (const TextLine* line : row) {
            for (const TextSpan& span : line->spans) {
                text.runs.push_back(textAttrOf(span));
                text.texts.push_back(rowStart && !firstRow ? u"\n" + span.text : span.text);
                rowStart = false;
            }
        }
        firstRow = false;
    }
    return text;
}

void setEdge(const RuledCell& ruled, const GridCell& cell, Side side, Flag flag, int thickFromWidth,
             int32_t& color, int32_t& style)
{
    // An edge is drawn only where the cell's flag marks it and the ruled side has a line. With
    // Excel's limit of 2, width 1 is thin and 2 is thick.
    if (!cell.border[flag] || ruled.borderColor[side] == kNoLine) return;
    color = static_cast<int32_t>(ruled.borderColor[side]);
    style = ruled.borderWidth[side] < thickFromWidth ? BorderThin : BorderThick;
}

CBorderInfo edgesOf(const RuledCell& ruled, const GridCell& cell, int thickFromWidth)
{
    CBorderInfo e;
    setEdge(ruled, cell, Left, FlagLeft, thickFromWidth, e.leftColor, e.leftStyle);
    setEdge(ruled, cell, Top, FlagTop, thickFromWidth, e.topColor, e.topStyle);
    setEdge(ruled, cell, Right, FlagRight, thickFromWidth, e.rightColor, e.rightStyle);
    setEdge(ruled, cell, Bottom, FlagBottom, thickFromWidth, e.bottomColor, e.bottomStyle);
    return e;
}

// Joins the runs with their line feeds, so text spread over several rows never reads as a number.
std::u16string plainTextOf(const CSharedString& text)
{
    std::u16string plain;
    for (const std::u16string& piece : text.texts)
        plain += piece;
    return plain;
}

// A number where the text plainly is one, so that the sheet can compute with it; else the
// rich text as a string.
void setValue(CCellStyleTables& styles, const CSharedString& text, const TableFillRules& rules,
              CCellFormat& format)
{
    if (rules.numbersAsValues) {
        // The number's value and format replace the shared string; only worksheets ask for this.
        if (const auto number = PlainNumber::read(plainTextOf(text))) {
            format.number = number->value;
            format.numFmtId = styles.AddNumberFormat(number->format);
            return;
        }
    }
    format.stringIdx = styles.AddSharedString(text);
}

void addTextOfCell(CCellStyleTables& styles, const GridCell& cell,
                   const std::vector<const TextLine*>& lines, const TableFillRules& rules,
                   CCellFormat& format)
{
    const CSharedString text = richTextOf(lines);
    // A cell without text keeps no font, value or alignment, only its fill and edges; this also
    // guarantees lines.front() exists below.
    if (text.runs.empty()) return;
    format.fontIdx = styles.AddFont(text.runs.front());
    setValue(styles, text, rules, format);
    // Alignment compares the union of all the cell's text lines with the cell's rectangle.
    PixelRect box = lines.front()->rect;
    for (const TextLine* line : lines)
        box = unite(box, line->rect);
    const PixelRect rect{cell.left, cell.top, cell.right, cell.bottom};
    const CellAlignment align = alignTextInCell(rect, box, rules.resolution, rules.alignment);
    format.hAlign = align.hAlign;
    format.vAlign = align.vAlign;
    format.indent = align.indent;
    format.spaceBefore = align.spaceBefore;
    format.spaceAfter = align.spaceAfter;
}

} // namespace

void fillCellGrid(CCellGrid& grid, CCellStyleTables& styles, const TableInput& table,
                  const TableFillRules& rules)
{
    grid.SetGridSize(table.grid.rowCount, table.grid.columnCount);
    // Bounded by both the grid and the list, so columns or rows without a measured size keep the
    // grid's default.
    for (int c = 0; c < grid.colCount() && c < static_cast<int>(table.grid.columnWidths.size());
         ++c)
        grid.SetColWidth(c, units::pixelsToTwips(table.grid.columnWidths[c], rules.resolution));
    for (int r = 0; r < grid.rowCount() && r < static_cast<int>(table.grid.rowHeights.size()); ++r)
        grid.SetRowHeight(r, units::pixelsToTwips(table.grid.rowHeights[r], rules.resolution));

    for (const GridCell& cell : table.cells) {
        const int lastRow = cell.row + cell.extraRows;
        const int lastCol = cell.column + cell.extraColumns;
        // A span of zero in both directions is a single position and needs no merge.
        if (cell.extraColumns + cell.extraRows > 0)
            grid.AddMerge(cell.row, cell.column, lastRow, lastCol);

        CCellFormat format;
        // An out-of-range ruled-cell index is skipped like -1: no fill, no edges.
        if (cell.ruledCell >= 0 && cell.ruledCell < static_cast<int>(table.ruledCells.size())) {
            const RuledCell& ruled = table.ruledCells[cell.ruledCell];
            // A fill colour of 0 means no fill.
            if (ruled.fillColor != 0)
                format.fillIdx =
                    styles.AddFill(static_cast<int32_t>(ruled.fillColor), PatternSolid);
            format.edges = edgesOf(ruled, cell, rules.thickEdgeFromWidth);
        }
        addTextOfCell(styles, cell, linesOfCell(cell, table.lines), rules, format);
        SetCellRange(grid, styles, cell.row, cell.column, lastRow, lastCol, format);
    }
}

} // namespace veldar
