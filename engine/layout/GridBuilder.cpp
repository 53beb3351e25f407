#include "engine/layout/GridBuilder.h"

#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/grid/GridAssembler.h"
#include "engine/layout/grid/GridCutter.h"
#include "engine/layout/grid/LeafReconciler.h"

namespace veldar {

namespace {

// A line crossing a ruled cell's edge counts, for the cut, as lying in the cell holding more
// than this share of it: the text belongs to that cell, and the table's lines stay free.
constexpr double kOwningShare = 0.5;

PixelRect rectForCut(const PixelRect& line, const std::vector<PixelRect>& ruled,
                     const std::vector<int>& kept)
{
    int best = -1;
    long long bestArea = 0;
    for (int c : kept) {
        if (insideRect(line, ruled[c])) return line;
        const long long a = overlapArea(line, ruled[c]);
        if (a > bestArea) {
            bestArea = a;
            best = c;
        }
    }
    const long long lineArea = static_cast<long long>(line.width()) * line.height();
    if (best < 0 || bestArea <= lineArea * kOwningShare) return line;
    return intersection(line, ruled[best]);
}

// The boundary lists after a run, and the leaves it gave.
struct CutRun
{
    GridBoundaries bounds;
    std::vector<GridLeaf> leaves;
};

} // namespace

bool BuildGrid(int left, int top, int right, int bottom, const std::vector<TextLine>& lines,
               const std::vector<RuledCell>& ruledCells, GridResult& grid,
               std::vector<GridCell>& cells, const std::atomic<unsigned char>* cancel)
{
    const PixelRect rect = normalized({left, top, right, bottom});
    grid = GridResult{};
    cells.clear();

    std::vector<PixelRect> ruledRects;
    std::vector<int> keptCells;
    GridBoundaries base;
    for (size_t i = 0; i < ruledCells.size(); ++i) {
        ruledRects.push_back(normalized(cellRect(ruledCells[i])));
        const PixelRect& r = ruledRects.back();
        if (!insideRect(r, rect)) continue;
        keptCells.push_back(static_cast<int>(i));
        base.columns.add(r.left);
        base.columns.add(r.right);
        base.rows.add(r.top);
        base.rows.add(r.bottom);
    }
    std::vector<PixelRect> lineRects(lines.size());
    std::vector<int> keptLines;
    for (size_t i = 0; i < lines.size(); ++i) {
        const PixelRect r = normalized(lines[i].rect);
        if (!insideRect(r, rect)) continue;
        lineRects[i] = rectForCut(r, ruledRects, keptCells);
        keptLines.push_back(static_cast<int>(i));
    }

    const LeafReconciler reconciler(ruledRects, keptCells, lineRects);
    const GridAssembler assembler(ruledRects, reconciler);
    if (lines.empty() && ruledCells.empty()) {
        assembler.assemble(rect, {}, {}, grid, cells);
        return true;
    }
    // Working from the first area or from the last gives different boundaries; the grid
    // with fewer rows (then fewer columns) reads better.
    const GridCutter cutter(lineRects, keptLines, cancel);
    CutRun forward{base, {}}, backward{base, {}};
    if (!cutter.run(rect, GridCutter::Order::Forward, forward.bounds, forward.leaves) ||
        !cutter.run(rect, GridCutter::Order::Backward, backward.bounds, backward.leaves))
        return false;
    const size_t fr = forward.bounds.rows.size(), br = backward.bounds.rows.size();
    CutRun& chosen =
        fr < br || (fr == br && forward.bounds.columns.size() < backward.bounds.columns.size())
            ? forward
            : backward;
    reconciler.reconcile(chosen.leaves);
    assembler.assemble(rect, chosen.leaves, std::move(chosen.bounds), grid, cells);
    return !cancelled(cancel);
}

} // namespace veldar
