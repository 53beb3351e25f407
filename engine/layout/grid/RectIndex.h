#pragma once

#include "common/PageRecords.h"

#include <vector>

namespace veldar {

/// Finds, among many rectangles, those that may meet a given one, without looking at all of
/// them: the rectangles are filed in the cells of a coarse grid over their bounding box.
/// Built once, then read; single thread.
class RectIndex
{
public:
    /// Files `rects[i]` for every i in `which` (all of them when `which` is null).
    explicit RectIndex(const std::vector<PixelRect>& rects,
                       const std::vector<int>* which = nullptr);

    /// The filed rectangles that touch or overlap `r` (and maybe a few more), ascending.
    std::vector<int> near(const PixelRect& r) const;

private:
    int column(int x) const;
    int row(int y) const;

    PixelRect area_;
    int columns_ = 1, rows_ = 1;
    std::vector<std::vector<int>> buckets_;
};

} // namespace veldar
