/*
 * Groups ruled cells into tables and cuts a page into horizontal strips of text and of tables.
 * GroupTables sorts a copy of the cells by top edge and adds each cell to the first table that has
 * a cell covering the new cell's top or bottom. BuildBands walks the tables in that order and
 * emits a text band for the gap above each table, then the table's band, then a last text band
 * down to the page height. Each band moves its lines out of the shared pageLines, so bands built
 * earlier claim lines first.
 */
#include "engine/layout/TableBands.h"

#include "engine/layout/LayoutGeometry.h"

#include <algorithm>

namespace veldar {

namespace {

bool extentHolds(const RuledCell& c, int y)
{
    // Both ends are inclusive: a cell spanning 100..200 holds y 100 and y 200, so a cell whose top
    // lies on another cell's bottom joins that cell's table.
    return c.top <= y && y <= c.bottom;
}

// Moves the lines lying wholly inside `area` from `from` to `to`, keeping their order.
void takeLinesInside(std::vector<TextLine>& from, const PixelRect& area, std::vector<TextLine>& to)
{
    // After the partition the lines outside the area come first and the lines inside come from
    // `keep` on, both still in their old order, so the moved lines keep their reading order.
    auto keep = std::stable_partition(from.begin(), from.end(),
                                      [&](const TextLine& l) { return !insideRect(l.rect, area); });
    to.insert(to.end(), std::make_move_iterator(keep), std::make_move_iterator(from.end()));
    from.erase(keep, from.end());
}

bool anyLineInside(const std::vector<TextLine>& lines, const PixelRect& area)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const TextLine& l) { return insideRect(l.rect, area); });
}

PageBand textBand(int top, int width, int bottom, std::vector<TextLine>& pageLines)
{
    PageBand band;
    band.left = 0;
    band.top = top;
    band.right = width;
    band.bottom = bottom;
    takeLinesInside(pageLines, band.rect(), band.lines);
    return band;
}

// The table is taken by value so its cells and rect can be shifted and then moved into the band.
PageBand tableBand(TableGroup table, int pageWidth, std::vector<TextLine>& pageLines)
{
    const PixelRect t = table.rect;
    PageBand band;
    band.left = t.left;
    band.top = t.top;
    band.right = t.right;
    band.bottom = t.bottom;
    // A caption or a label beside the table belongs to the table's strip of the page.
    if (anyLineInside(pageLines, {0, t.top, t.left, t.bottom})) band.left = 0;
    // Only lines wholly inside the strip beside the table and within its rows count. For example,
    // a label at x 100..400 next to a table starting at x 500 widens the band to x 0 and moves in
    // with it.
    if (anyLineInside(pageLines, {t.right, t.top, pageWidth, t.bottom})) band.right = pageWidth;
    takeLinesInside(pageLines, band.rect(), band.lines);
    // Lines, cells and the table rect become relative to the band's top-left corner (a line at y
    // 1250 in a band starting at 1200 ends up at 50), while the band's own edges stay in page
    // pixels.
    for (TextLine& l : band.lines)
        translateLine(l, -band.left, -band.top);
    for (RuledCell& c : table.cells)
        translateCell(c, -band.left, -band.top);
    table.rect = translated(table.rect, -band.left, -band.top);
    band.table = std::move(table);
    band.isTable = 1;
    return band;
}

} // namespace

std::vector<TableGroup> GroupTables(const std::vector<RuledCell>& cells)
{
    std::vector<RuledCell> sorted = cells;
    // The exchange sort the tables' order has always come from (ties keep this order).
    for (size_t i = 0; i < sorted.size(); ++i)
        for (size_t j = i + 1; j < sorted.size(); ++j)
            if (sorted[j].top < sorted[i].top) std::swap(sorted[i], sorted[j]);

    std::vector<TableGroup> tables;
    for (const RuledCell& c : sorted) {
        // find_if stops at the first table that matches, so a cell touching two tables joins only
        // the earlier one, and the two tables stay apart.
        auto table = std::find_if(tables.begin(), tables.end(), [&](const TableGroup& t) {
            return std::any_of(t.cells.begin(), t.cells.end(), [&](const RuledCell& other) {
                return extentHolds(other, c.top) || extentHolds(other, c.bottom);
            });
        });
        if (table == tables.end()) {
            tables.push_back({{c}, cellRect(c)});
        } else {
            table->cells.push_back(c);
            table->rect = unite(table->rect, cellRect(c));
        }
    }
    return tables;
}

std::vector<PageBand> BuildBands(std::vector<TableGroup> tables, int pageWidth, int pageHeight,
                                 std::vector<TextLine>& pageLines)
{
    std::vector<PageBand> bands;
    // `prev` is the bottom of the last table band. It starts at 0, so the first text band begins
    // at the page top. For a 3300-pixel page with one table over 1000..1500, the bands are text
    // 0..1000, the table, then text 1500..3300.
    int prev = 0;
    for (TableGroup& table : tables) {
        const int top = table.rect.top, bottom = table.rect.bottom;
        // No text band is made when a table starts at the previous table's bottom or at the page
        // top.
        if (prev < top) bands.push_back(textBand(prev, pageWidth, top, pageLines));
        bands.push_back(tableBand(std::move(table), pageWidth, pageLines));
        prev = bottom;
    }
    if (prev < pageHeight) bands.push_back(textBand(prev, pageWidth, pageHeight, pageLines));
    return bands;
}

} // namespace veldar
