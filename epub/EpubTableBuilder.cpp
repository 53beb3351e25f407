/*
 * Turns the analysed grid of a band into a CEpubTable. Column widths and row heights go from
 * pixels to rounded points, with 0 for any the grid does not list. Each grid cell then has its
 * merged range clamped to the grid, and cells whose range cannot start inside it are dropped. Its
 * fill and edges come from the ruled cell it names, and its spans become runs in reading order,
 * each attribute registered in the book. The lines' joint box, set against the cell's rectangle,
 * gives the horizontal and vertical alignment and the indent.
 */
#include "epub/EpubTableBuilder.h"

#include "common/CellAlignment.h"
#include "common/GridCellText.h"
#include "common/Units.h"
#include "epub/CEpubDocInfo.h"
#include "epub/CEpubTable.h"

namespace veldar {

namespace {

constexpr uint32_t kNoLine = 0xFFFFFFFF; // a ruled side without a line under it

// Ruled-cell sides are stored top, right, bottom, left; the grid cell says which of its own
// edges lie on them.
CEpubEdge edgeOf(const RuledCell& ruled, const GridCell& cell, int side, GridEdge edge)
{
    // A side gets an edge only when the grid cell marks that edge as bordered and the ruled side
    // has a line. The colour keeps only its low 24 bits, so 0xFF336699 becomes 0x336699.
    if (!cell.border[edge] || ruled.borderColor[side] == kNoLine) return std::nullopt;
    return ruled.borderColor[side] & 0xFFFFFFu;
}

void addLook(CEpubCell& out, const GridCell& cell, const std::vector<RuledCell>& ruledCells)
{
    // With no ruled cell, or an index outside the list, the cell keeps its default fill and no
    // edges.
    if (cell.ruledCell < 0 || cell.ruledCell >= static_cast<int>(ruledCells.size())) return;
    const RuledCell& ruled = ruledCells[static_cast<size_t>(cell.ruledCell)];
    out.fill = ruled.fillColor;
    out.top = edgeOf(ruled, cell, 0, EdgeTop);
    out.right = edgeOf(ruled, cell, 1, EdgeRight);
    out.bottom = edgeOf(ruled, cell, 2, EdgeBottom);
    out.left = edgeOf(ruled, cell, 3, EdgeLeft);
}

void addText(CEpubDocInfo& book, CEpubCell& out, const GridCell& cell,
             const std::vector<TextLine>& lines, float resolution)
{
    const std::vector<const TextLine*> held = linesOfCell(cell, lines);
    if (held.empty()) return;
    // Only the first run of each row after the first is flagged as starting a row. Rows [A, B] and
    // [C] give the flags false, false, true, so the writer breaks the line only before C.
    bool firstRow = true;
    for (const auto& row : readingRows(held)) {
        bool rowStart = !firstRow;
        for (const TextLine* line : row)
            for (const TextSpan& span : line->spans) {
                out.runs.push_back({book.AddTextAttr(epubAttrOf(span)), span.text, rowStart});
                rowStart = false;
            }
        firstRow = false;
    }
    // The box is the union of all of the cell's lines, so alignment follows the text as a whole.
    PixelRect box = held.front()->rect;
    for (const TextLine* line : held)
        box = unite(box, line->rect);
    const CellAlignment align =
        alignTextInCell(cell.rect(), box, resolution, CellAlignmentRule::WordPowerPoint);
    out.hAlign = align.hAlign;
    out.vAlign = align.vAlign;
    out.indent = align.indent;
}

} // namespace

CEpubTextAttrInfo epubAttrOf(const TextSpan& span)
{
    CEpubTextAttrInfo attr;
    attr.fontName = span.fontName;
    attr.size = span.size;
    // Packs the colour as 0xRRGGBB: red 255, green 128, blue 0 gives 16711680 + 32768 + 0 =
    // 16744448.
    attr.color = span.red * 65536 + span.green * 256 + span.blue;
    attr.bold = span.bold;
    attr.italic = span.italic;
    attr.underline = span.underline;
    return attr;
}

std::unique_ptr<CEpubTable> buildEpubTable(CEpubDocInfo& book, const GridResult& grid,
                                           const std::vector<GridCell>& cells,
                                           const std::vector<TextLine>& lines,
                                           const std::vector<RuledCell>& ruledCells, int leftPx,
                                           float resolution)
{
    auto table = std::make_unique<CEpubTable>();
    table->left = units::pixelsToPoints(leftPx, resolution);
    for (int c = 0; c < grid.columnCount; ++c)
        table->colWidths.push_back(c < static_cast<int>(grid.columnWidths.size())
                                       ? units::pixelsToPointsRounded(
                                             grid.columnWidths[static_cast<size_t>(c)], resolution)
                                       : 0);
    for (int r = 0; r < grid.rowCount; ++r)
        table->rowHeights.push_back(
            r < static_cast<int>(grid.rowHeights.size())
                ? units::pixelsToPointsRounded(grid.rowHeights[static_cast<size_t>(r)], resolution)
                : 0);

    for (const GridCell& cell : cells) {
        CEpubCell out;
        out.row = cell.row;
        out.col = cell.column;
        // Spans are clamped to the grid: a cell at row 3 with 5 extra rows in a 5-row grid ends at
        // row 4.
        out.lastRow = std::min(cell.row + cell.extraRows, grid.rowCount - 1);
        out.lastCol = std::min(cell.column + cell.extraColumns, grid.columnCount - 1);
        // A negative start is skipped, and so is a start past the grid's end, because the clamp
        // then leaves the last index below the first.
        if (out.row < 0 || out.col < 0 || out.row > out.lastRow || out.col > out.lastCol) continue;
        addLook(out, cell, ruledCells);
        addText(book, out, cell, lines, resolution);
        table->cells.push_back(std::move(out));
    }
    return table;
}

} // namespace veldar
