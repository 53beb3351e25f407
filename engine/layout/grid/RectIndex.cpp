/*
 * Files rectangles into a square grid of buckets over their joint bounding box, so near() gathers
 * only the buckets a query spans. The constructor fixes the grid once; column() and row() map
 * coordinates to buckets for both filing and lookup.
 */
#include "engine/layout/grid/RectIndex.h"

#include <algorithm>
#include <cmath>

namespace veldar {

namespace {

// Buckets per side: enough to keep each small for the few hundred cells of a large table.
constexpr int kMaxBucketsPerSide = 32;

} // namespace

RectIndex::RectIndex(const std::vector<PixelRect>& rects, const std::vector<int>* which)
{
    std::vector<int> all;
    if (!which) {
        for (size_t i = 0; i < rects.size(); ++i)
            all.push_back(static_cast<int>(i));
        which = &all;
    }
    if (which->empty()) return;
    area_ = rects[which->front()];
    for (int i : *which)
        area_ = unite(area_, rects[i]);
    // This gives about one bucket per rectangle: 100 rectangles give 10 per side, and 2000 would
    // give 44, held to 32.
    const int side =
        std::clamp(static_cast<int>(std::sqrt(double(which->size()))), 1, kMaxBucketsPerSide);
    columns_ = rows_ = side;
    buckets_.resize(static_cast<size_t>(columns_) * rows_);
    for (int i : *which) {
        const PixelRect& r = rects[i];
        for (int y = row(r.top); y <= row(r.bottom); ++y)
            for (int x = column(r.left); x <= column(r.right); ++x)
                buckets_[static_cast<size_t>(y) * columns_ + x].push_back(i);
    }
}

int RectIndex::column(int x) const
{
    // The product is taken in 64 bits, and a zero-width area counts as 1 wide. An x on the right
    // edge maps to columns_ and is clamped to the last column.
    const long long w = std::max(1, area_.width());
    return static_cast<int>(
        std::clamp<long long>((x - area_.left) * columns_ / w, 0, columns_ - 1));
}

int RectIndex::row(int y) const
{
    const long long h = std::max(1, area_.height());
    return static_cast<int>(std::clamp<long long>((y - area_.top) * rows_ / h, 0, rows_ - 1));
}

std::vector<int> RectIndex::near(const PixelRect& r) const
{
    std::vector<int> out;
    if (buckets_.empty() || r.right < area_.left || r.left > area_.right || r.bottom < area_.top ||
        r.top > area_.bottom)
        return out;
    for (int y = row(r.top); y <= row(r.bottom); ++y)
        for (int x = column(r.left); x <= column(r.right); ++x) {
            const auto& b = buckets_[static_cast<size_t>(y) * columns_ + x];
            out.insert(out.end(), b.begin(), b.end());
        }
    // A rectangle filed in several buckets appears once per bucket, hence the sort and unique.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace veldar
