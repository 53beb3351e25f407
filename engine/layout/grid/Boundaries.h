#pragma once

#include <algorithm>
#include <vector>

namespace veldar {

/// A sorted list of distinct cut positions (pixels) along one axis of a grid.
class Boundaries
{
public:
    void add(int v)
    {
        const auto at = std::lower_bound(values_.begin(), values_.end(), v);
        if (at == values_.end() || *at != v) values_.insert(at, v);
    }
    /// Index of the first boundary at or after `v` (size() when none).
    int indexAtOrAfter(int v) const
    {
        return static_cast<int>(std::lower_bound(values_.begin(), values_.end(), v) -
                                values_.begin());
    }
    const std::vector<int>& values() const { return values_; }
    size_t size() const { return values_.size(); }
    int operator[](size_t i) const { return values_[i]; }

private:
    std::vector<int> values_;
};

/// The column and row boundaries of a grid.
struct GridBoundaries
{
    Boundaries columns;
    Boundaries rows;
};

} // namespace veldar
