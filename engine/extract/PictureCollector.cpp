/*
 * Walks a page's marked display list once, making each image its own picture region and gathering
 * paths smaller than two thirds of the page into regions by touching boxes. Outside image mode,
 * touching regions are then merged until no two touch, and regions thin in either direction are
 * removed. Each item's mark records whether it became part of a picture or went back to the
 * background. Item indices inside every region stay in ascending order, which the
 * filled-and-stroked box test depends on. Cancellation is checked for each item and before each
 * merge pass.
 */
#include "engine/extract/PictureCollector.h"

#include "engine/mupdf/MarkedDisplayList.h"

#include <algorithm>

namespace veldar {

namespace {

// Paths covering this share of the page or more are page backgrounds, not pictures.
constexpr float kBackgroundShare = 2.0f / 3.0f;
// Regions this thin (points) are rules or decorations, not pictures.
constexpr float kMinPictureSide = 5.0f;

fz_rect regionRect(const PictureRegion& r)
{
    return {r.x0, r.y0, r.x1, r.y1};
}

void setRect(PictureRegion& r, const fz_rect& rect)
{
    r.x0 = rect.x0;
    r.y0 = rect.y0;
    r.x1 = rect.x1;
    r.y1 = rect.y1;
}

float area(const fz_rect& r)
{
    return (r.x1 - r.x0) * (r.y1 - r.y0);
}

} // namespace

// The comparisons are inclusive, so boxes that share only an edge or a corner count: {0,0,10,10}
// and {10,5,20,15} touch because 10 <= 10.
bool touches(const fz_rect& a, const fz_rect& b)
{
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

PictureCollector::PictureCollector(Settings settings, const std::atomic<unsigned char>* cancel)
    : settings_(settings), cancel_(cancel)
{
}

bool PictureCollector::cancelled() const
{
    return cancel_ && cancel_->load(std::memory_order_relaxed);
}

bool PictureCollector::collect(MarkedDisplayList& list, std::vector<PictureRegion>& regions) const
{
    // The path grouping below searches only regions added by this call, starting at `first`.
    const size_t first = regions.size();
    const float pageArea = area(settings_.pageBounds);
    auto& items = list.items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (cancelled()) return false;
        DisplayItem& it = items[i];
        // When the page has no text, paths marked as ruling lines are turned into drawings, so
        // they are grouped as pictures here.
        if (!settings_.hasText && it.mark == MarkRuling) it.mark = MarkDrawing;
        if (it.mark == MarkRuling || it.mark == MarkUnderline) continue;
        // In image mode only FillImage items are considered, even if isImage() accepts other
        // kinds.
        if (settings_.imageMode && it.kind != ItemKind::FillImage) continue;
        if (it.isImage()) {
            it.mark = MarkImage;
            PictureRegion region;
            region.type = PictureImage;
            // MuPDF draws an image into the unit square, so mapping that square through the item's
            // ctm gives the image's placed bounds.
            setRect(region, fz_transform_rect(fz_unit_rect, it.ctm));
            region.items.push_back(static_cast<int>(i));
            regions.push_back(std::move(region));
        } else if (it.isPath() && area(it.bbox) < pageArea * kBackgroundShare) {
            it.mark = MarkDrawing;
            // The path joins only the first touching region. A path that bridges two regions
            // leaves them separate until mergeTouching joins them.
            auto target =
                std::find_if(regions.begin() + first, regions.end(), [&](const PictureRegion& r) {
                    return touches(regionRect(r), it.bbox);
                });
            if (target != regions.end()) {
                setRect(*target, fz_union_rect(regionRect(*target), it.bbox));
                target->items.push_back(static_cast<int>(i));
            } else {
                PictureRegion region;
                region.type = PictureDrawing;
                setRect(region, it.bbox);
                region.items.push_back(static_cast<int>(i));
                regions.push_back(std::move(region));
            }
        } else if (it.isPath() && it.mark == MarkDrawing) {
            // The rule analysis marks every path it does not take as a drawing; a page-sized
            // one is the page's own background and must stay in it.
            it.mark = MarkNone;
        }
    }
    if (!settings_.imageMode) {
        mergeTouching(list, regions);
        dropThinAndTypeShapes(list, regions);
    }
    // Returns false if cancellation came during the merge passes, even though the regions are
    // already appended.
    return !cancelled();
}

void PictureCollector::mergeTouching(MarkedDisplayList& list,
                                     std::vector<PictureRegion>& regions) const
{
    (void)list;
    // A union grows a box, which can then touch a region that an earlier pass already checked.
    // Passes repeat until one finds no touching pair.
    bool merged = true;
    while (merged && !cancelled()) {
        merged = false;
        for (size_t a = 0; a < regions.size(); ++a) {
            // After an erase, `b` is not advanced, because the next region moves into its place.
            for (size_t b = a + 1; b < regions.size();) {
                if (!touches(regionRect(regions[a]), regionRect(regions[b]))) {
                    ++b;
                    continue;
                }
                PictureRegion& into = regions[a];
                setRect(into, fz_union_rect(regionRect(into), regionRect(regions[b])));
                std::vector<int> items;
                // Merging two ascending lists keeps the items ascending, so the `r.items[0] + 1`
                // test below stays valid.
                std::merge(into.items.begin(), into.items.end(), regions[b].items.begin(),
                           regions[b].items.end(), std::back_inserter(items));
                into.items = std::move(items);
                regions.erase(regions.begin() + b);
                merged = true;
            }
        }
    }
}

void PictureCollector::dropThinAndTypeShapes(MarkedDisplayList& list,
                                             std::vector<PictureRegion>& regions) const
{
    auto& items = list.items();
    // Runs backwards so that each erase shifts only regions that were already visited.
    for (size_t k = regions.size(); k-- > 0;) {
        PictureRegion& r = regions[k];
        // A 100 by 4 point rule is dropped here, and its items get MarkNone, which puts them back
        // in the background.
        if (r.widthPoints() <= kMinPictureSide || r.heightPoints() <= kMinPictureSide) {
            for (int i : r.items)
                items[i].mark = MarkNone;
            regions.erase(regions.begin() + k);
            continue;
        }
        // A filled shape with its outline drawn right after it: a box that may hold text.
        if (r.items.size() == 2 && items[r.items[0]].kind == ItemKind::FillPath &&
            items[r.items[1]].kind == ItemKind::StrokePath && r.items[1] == r.items[0] + 1)
            r.type = PictureTextBlock;
    }
}

} // namespace veldar
