#pragma once

#include "common/PageRecords.h"
#include "engine/layout/debug/LayoutProbe.h"
#include "engine/mupdf/MarkedDisplayList.h"
#include "engine/mupdf/MuContext.h"
#include "engine/mupdf/MuDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace veldar::test {

// Content-stream pieces for test pages. Coordinates are points measured from the page's
// top-left (y down), as the analysis sees them; the pieces turn them into PDF's own.
struct Draw
{
    float pageHeight = 792;

    /// A stroked straight line (1 point wide) in colour "r g b".
    std::string line(float x0, float y0, float x1, float y1, const char* rgb = "0 0 0") const;
    /// A filled rectangle (a bar when thin, a box when not).
    std::string fill(float x, float y, float w, float h, const char* rgb = "0 0 0") const;
    /// Helvetica text with its baseline at y.
    std::string text(float x, float y, const std::string& s, float size = 10) const;
    /// A grid of ruling lines at the given positions: stroked lines, or bars 1 point thick.
    /// The rules of a grid: stroked lines, or filled bars (one path each, or with `onePath`
    /// all of them filled at once).
    std::string grid(const std::vector<float>& xs, const std::vector<float>& ys, bool bars,
                     bool onePath = false) const;
};

/// A test page interpreted into a marked display list.
class RecordedPage
{
public:
    RecordedPage(const std::string& content, float width = 612, float height = 792);
    ~RecordedPage();
    MarkedDisplayList& list() { return *list_; }
    fz_context* ctx() const { return context_.get(); }
    /// The marks of the items of `kind`, in drawing order.
    std::vector<int> marks(ItemKind kind) const;

private:
    MuContext context_;
    MuDocument document_;
    fz_page* page_ = nullptr;
    std::unique_ptr<MarkedDisplayList> list_;
};

/// A test page run through the extraction and the layout analysis.
ProbedPage probePage(const std::string& content, float width = 612, float height = 792);

/// A line of one span covering `r`, with `text` spread evenly over it.
TextLine makeLine(const PixelRect& r, const std::u16string& text = u"text");
/// A line of one span per rectangle.
TextLine makeLineOfSpans(const std::vector<PixelRect>& spans);
/// A ruled cell with black sides.
RuledCell makeCell(const PixelRect& r);

} // namespace veldar::test
