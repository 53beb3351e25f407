#pragma once

#include "engine/layout/rules/RuleJoiner.h"
#include "engine/layout/rules/RuleRecords.h"

#include <atomic>
#include <optional>
#include <vector>

namespace veldar {

struct DisplayItem;

/// Finds cells by walking from each grid point right, down, left and up along joined
/// stretches until the walk comes back to its start; at most one cell per starting point.
/// Marks the items of the points it walks through as ruling lines (1), after marking every
/// listed point's item as drawing (4). Single thread.
class CellWalker
{
public:
    CellWalker(const std::vector<GridPoint>& points, RuleJoiner& joiner,
               std::vector<DisplayItem>& items, const std::atomic<unsigned char>* cancel);

    /// Appends the cells found to `out`; false when cancelled.
    bool walk(std::vector<CellCandidate>& out);

private:
    enum Direction
    {
        Right,
        Down,
        Left,
        Up
    };
    const std::vector<int>& candidates(int from, Direction d);
    std::optional<CellCandidate> cellFrom(int p0);
    CellCandidate record(int p0, int p1, int p2, int p3, int p4);
    std::vector<int> window(const std::vector<int>& order, bool byY, float around) const;

    const std::vector<GridPoint>& points_;
    RuleJoiner& joiner_;
    std::vector<DisplayItem>& items_;
    const std::atomic<unsigned char>* cancel_;
    // Candidates per point and direction, computed when first asked for.
    std::vector<std::optional<std::vector<int>>> candidates_[4];
    std::vector<int> byX_, byY_; // point indices sorted by x, by y
    std::vector<int> firstSame_; // per point: the first listed point with exactly its coordinates
};

} // namespace veldar
