#pragma once

#include "engine/layout/rules/RuleRecords.h"

#include <vector>

namespace veldar {

struct DisplayItem;

/// Gives cells the colour of the filled box behind them, and takes (marks 1) the boxes that
/// the filled cells now stand for. Single thread.
class CellFiller
{
public:
    CellFiller(const std::vector<RuleBox>& boxes, std::vector<DisplayItem>& items)
        : boxes_(boxes), items_(items)
    {
    }

    void fill(std::vector<CellCandidate>& cells) const;

private:
    void takeCoveredBoxes(const std::vector<CellCandidate>& cells) const;

    const std::vector<RuleBox>& boxes_;
    std::vector<DisplayItem>& items_;
};

} // namespace veldar
