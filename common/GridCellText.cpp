/*
 * Finds the text lines of a grid cell and puts them in reading order. linesOfCell returns pointers
 * into the caller's line list, which must outlive them, and readingRows groups such pointers into
 * rows by vertical overlap and orders each row left to right.
 */
#include "common/GridCellText.h"

#include <algorithm>

namespace veldar {

namespace {

bool sameRow(const TextLine& a, const TextLine& b)
{
    // Lines share a row when they overlap by at least half the shorter height: tops and bottoms
    // 0–20 and 8–18 overlap 10 of 10; a zero-height line never joins.
    const int shared = std::min(a.rect.bottom, b.rect.bottom) - std::max(a.rect.top, b.rect.top);
    const int smaller = std::min(a.rect.height(), b.rect.height());
    return smaller > 0 && shared * 2 >= smaller;
}

} // namespace

std::vector<const TextLine*> linesOfCell(const GridCell& cell, const std::vector<TextLine>& lines)
{
    std::vector<const TextLine*> result;
    if (cell.hasText == GridCellOneLine) {
        // An index out of range gives no lines.
        if (cell.textIndex >= 0 && cell.textIndex < static_cast<int>(lines.size()))
            result.push_back(&lines[cell.textIndex]);
    } else if (cell.hasText == GridCellSeveralLines) {
        // Containment includes the edges; a line crossing the cell border is left out.
        for (const TextLine& line : lines)
            if (line.rect.left >= cell.left && line.rect.right <= cell.right &&
                line.rect.top >= cell.top && line.rect.bottom <= cell.bottom)
                result.push_back(&line);
    }
    return result;
}

std::vector<std::vector<const TextLine*>> readingRows(std::vector<const TextLine*> lines)
{
    std::stable_sort(lines.begin(), lines.end(), [](const TextLine* a, const TextLine* b) {
        return a->rect.top < b->rect.top;
    });
    std::vector<std::vector<const TextLine*>> rows;
    for (const TextLine* line : lines) {
        // Each line is compared with the row's first line, so a chain of overlapping lines cannot
        // drift a row downward.
        if (rows.empty() || !sameRow(*rows.back().front(), *line)) rows.emplace_back();
        rows.back().push_back(line);
    }
    for (auto& row : rows)
        std::stable_sort(row.begin(), row.end(), [](const TextLine* a, const TextLine* b) {
            return a->rect.left < b->rect.left;
        });
    return rows;
}

} // namespace veldar
