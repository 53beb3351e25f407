#pragma once

#include "engine/layout/rules/RulePointList.h"
#include "engine/layout/rules/RuleRecords.h"

#include <atomic>
#include <vector>

namespace veldar {

class MarkedDisplayList;

/// What a page draws that may form table rules: thin filled bars and their end points,
/// filled boxes that may shade cells, and the straight pieces of stroked paths.
struct RuleInventory
{
    bool hasText = false;
    std::vector<RuleBar> bars;
    std::vector<RuleBox> boxes;
    RulePointList barPoints;
    std::vector<RuleSegment> horizontal;
    std::vector<RuleSegment> vertical;
    std::vector<int> ruleStrokes;    ///< items of stroked paths taken as rules, drawing order
    std::vector<int> drawingStrokes; ///< items of the other stroked paths
};

/// Sorts every path of a display list into bars, boxes, rule strokes and drawing strokes,
/// marking them (4, and 1 for bars and rule strokes), and notes whether any text is drawn.
/// Works on the conversion thread; reading a path may throw MuError.
class RuleClassifier
{
public:
    explicit RuleClassifier(const std::atomic<unsigned char>* cancel) : cancel_(cancel) {}

    /// False when cancelled part-way.
    bool classify(MarkedDisplayList& list, RuleInventory& out) const;

private:
    void classifyFill(MarkedDisplayList& list, int index, RuleInventory& out) const;
    /// Files one filled rectangle of item `index` as a box or a bar; true for a bar.
    bool classifyFilledRect(const fz_rect& rect, int index, RuleInventory& out) const;
    void classifyStroke(MarkedDisplayList& list, int index, RuleInventory& out) const;

    const std::atomic<unsigned char>* cancel_;
};

} // namespace veldar
