#pragma once

#include "common/PageRecords.h"

#include <atomic>
#include <vector>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

class MarkedDisplayList;

/// Gathers a page's pictures: every image becomes a region, small and medium vector drawings
/// are grouped into regions by touching boxes, touching regions merge, and regions too thin to
/// be pictures go back to the background. Marks the items it takes.
class PictureCollector
{
public:
    struct Settings
    {
        fz_rect pageBounds;     ///< points
        bool imageMode = false; ///< only images count as pictures
        bool hasText = true;    ///< false: ruling lines of the page are drawings too
    };

    PictureCollector(Settings settings, const std::atomic<unsigned char>* cancel = nullptr);

    /// Appends the regions to `regions`. Returns false when cancelled.
    bool collect(MarkedDisplayList& list, std::vector<PictureRegion>& regions) const;

private:
    void mergeTouching(MarkedDisplayList& list, std::vector<PictureRegion>& regions) const;
    void dropThinAndTypeShapes(MarkedDisplayList& list, std::vector<PictureRegion>& regions) const;
    bool cancelled() const;

    Settings settings_;
    const std::atomic<unsigned char>* cancel_;
};

/// Whether two rectangles in points overlap or share an edge.
bool touches(const fz_rect& a, const fz_rect& b);

} // namespace veldar
