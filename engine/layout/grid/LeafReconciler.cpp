#include "engine/layout/grid/LeafReconciler.h"

#include "engine/layout/LayoutGeometry.h"

#include <algorithm>
#include <map>
#include <optional>

namespace veldar {

namespace {

// Pieces allowed per ruled cell a leaf meets, and for the margins, before the cells are taken
// for something else than a table's grid.
constexpr size_t kPiecesPerCell = 2;
constexpr size_t kMarginPieces = 8;

struct Cut
{
    bool horizontal;
    int at;
};

bool crosses(const PixelRect* line, const Cut& cut)
{
    if (!line) return false;
    return cut.horizontal ? line->top < cut.at && cut.at < line->bottom
                          : line->left < cut.at && cut.at < line->right;
}

} // namespace

int LeafReconciler::innermostRuledCell(const PixelRect& r) const
{
    int best = -1;
    for (int c : index_.near(r)) {
        const PixelRect& cell = ruledRects_[c];
        if (!insideRect(r, cell)) continue;
        if (best < 0 || insideRect(cell, ruledRects_[best])) best = c;
    }
    return best;
}

bool LeafReconciler::splitAlongCells(const GridLeaf& leaf, std::vector<GridLeaf>& out,
                                     size_t budget) const
{
    if (out.size() >= budget) return false;
    const PixelRect& r = leaf.rect;
    const PixelRect* line = leaf.lines.empty() ? nullptr : &lineRects_[leaf.lines.front()];
    // The first edge of a ruled cell reaching into the leaf, between rows before between
    // columns, that does not run through the leaf's text.
    std::optional<Cut> cut;
    const std::vector<int> near = index_.near(r);
    for (size_t k = 0; k < near.size() && !cut; ++k) {
        const PixelRect& cell = ruledRects_[near[k]];
        if (!intersectsRect(r, cell) || insideRect(r, cell)) continue;
        const Cut candidates[] = {
            {true, cell.top}, {true, cell.bottom}, {false, cell.left}, {false, cell.right}};
        for (const Cut& c : candidates) {
            const int low = c.horizontal ? r.top : r.left, high = c.horizontal ? r.bottom : r.right;
            if (c.at > low && c.at < high && !crosses(line, c)) {
                cut = c;
                break;
            }
        }
    }
    if (!cut) {
        out.push_back(leaf);
        return true;
    }
    GridLeaf first{r, {}, false}, second{r, {}, false};
    if (cut->horizontal)
        first.rect.bottom = second.rect.top = cut->at;
    else
        first.rect.right = second.rect.left = cut->at;
    (line && insideRect(*line, first.rect) ? first : second).lines = leaf.lines;
    return splitAlongCells(first, out, budget) && splitAlongCells(second, out, budget);
}

void LeafReconciler::mergeInsideCells(std::vector<GridLeaf>& leaves) const
{
    std::map<int, std::vector<size_t>> byCell; // ruled cell -> its leaves, in leaf order
    for (size_t i = 0; i < leaves.size(); ++i) {
        const int c = innermostRuledCell(leaves[i].rect);
        if (c >= 0) byCell[c].push_back(i);
    }
    std::vector<PixelRect> leafRects;
    for (const GridLeaf& l : leaves)
        leafRects.push_back(l.rect);
    const RectIndex leafIndex(leafRects);
    std::vector<bool> dropped(leaves.size(), false);
    for (const auto& [c, members] : byCell) {
        const PixelRect& cell = ruledRects_[c];
        std::vector<int> lines;
        for (size_t i : members)
            lines.insert(lines.end(), leaves[i].lines.begin(), leaves[i].lines.end());
        if (lines.size() > 1) continue;
        // Something else reaching into the cell (a line across its edge, a nested cell's
        // leaves) keeps the cut as it is.
        bool shared = false;
        for (int i : leafIndex.near(cell))
            shared = shared || (!std::count(members.begin(), members.end(), size_t(i)) &&
                                intersectsRect(leaves[i].rect, cell));
        if (shared) continue;
        GridLeaf& first = leaves[members.front()];
        first.rect = cell;
        first.lines = lines;
        first.ofLine = false;
        for (size_t k = 1; k < members.size(); ++k)
            dropped[members[k]] = true;
    }
    size_t out = 0;
    for (size_t i = 0; i < leaves.size(); ++i) {
        if (dropped[i]) continue;
        if (out != i) leaves[out] = std::move(leaves[i]);
        ++out;
    }
    leaves.resize(out);
}

void LeafReconciler::reconcile(std::vector<GridLeaf>& leaves) const
{
    if (ruled_.empty()) return;
    std::vector<GridLeaf> fitted;
    for (const GridLeaf& leaf : leaves) {
        if (leaf.ofLine) {
            fitted.push_back(leaf);
            continue;
        }
        // A grid of k cells cuts a leaf into about k pieces, plus the margins around them.
        const std::vector<int> near = index_.near(leaf.rect);
        const size_t met = std::count_if(near.begin(), near.end(), [&](int c) {
            return intersectsRect(leaf.rect, ruledRects_[c]);
        });
        std::vector<GridLeaf> pieces;
        if (!splitAlongCells(leaf, pieces, met * kPiecesPerCell + kMarginPieces)) {
            fitted.push_back(leaf);
            continue;
        }
        for (GridLeaf& p : pieces) {
            // Empty margins cut off a table go back to the grid's filling as larger blocks.
            const std::vector<int> nearPiece = index_.near(p.rect);
            const bool emptyMargin = pieces.size() > 1 && p.lines.empty() &&
                                     std::none_of(nearPiece.begin(), nearPiece.end(), [&](int c) {
                                         return intersectsRect(p.rect, ruledRects_[c]);
                                     });
            if (!emptyMargin) fitted.push_back(std::move(p));
        }
    }
    leaves = std::move(fitted);
    mergeInsideCells(leaves);
}

} // namespace veldar
