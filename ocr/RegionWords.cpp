#include "ocr/RegionWords.h"

#include "common/Units.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace veldar {

namespace {

// Shares of the em that the letters of the output fonts reach (Times New Roman and its
// metric twins): capitals and ascenders above the baseline, and the x-height. A word set at
// the em these give covers the printed word's letters, whatever its own box holds.
constexpr float kAscentEm = 0.68f;
constexpr float kXHeightEm = 0.46f;
// Below this share of the x-height, the line's ascenders were not measured (a line of
// lowercase letters without any tall one).
constexpr float kMeasuredAscender = 0.25f;

// The em of the word's letters in recognised pixels; 0 when its line was not measured.
float emOf(const WordRecord& w)
{
    if (w.xHeight <= 0) return 0;
    if (w.ascender > kMeasuredAscender * w.xHeight) return (w.xHeight + w.ascender) / kAscentEm;
    return w.xHeight / kXHeightEm;
}

// The word's box stretched to its line's letter heights, so that the words of a line share
// their top and bottom and the box holds every letter of the word.
void stretchToLine(const WordRecord& w, PixelRect& r)
{
    if (w.xHeight <= 0 || w.turn != 0) return;
    r.top = std::min(r.top, static_cast<int>(std::floor(float(w.baseline) - w.xHeight - w.ascender)));
    r.bottom = std::max(r.bottom, static_cast<int>(std::ceil(float(w.baseline) + w.descender)));
}

struct Axis
{
    int limit;     ///< the recognised image's extent
    float factor;  ///< recognised pixels → page pixels
    int regionExtent;
};

int toPage(int c, const Axis& axis)
{
    return static_cast<int>(std::trunc(float(c) * axis.factor + 0.5f));
}

// Clamps a pair of recognised coordinates, orders them, and takes them to page pixels.
void place(int& low, int& high, const Axis& axis)
{
    low = std::clamp(low, 0, axis.limit);
    high = std::clamp(high, 0, axis.limit);
    if (low > high) std::swap(low, high);
    low = toPage(low, axis);
    high = std::min(toPage(high, axis), axis.regionExtent);
}

Axis axisOf(int recognised, int saved, int regionExtent, const RegionWords::Placement& p)
{
    // A picture shrunk before recognition is measured back at its saved size.
    const float shrink = recognised > 0 ? float(saved) / float(recognised) : 1.0f;
    return {static_cast<int>(std::lround(p.enlargement * float(recognised))),
            shrink / p.enlargement * p.dpi / p.pictureDpi / p.scale, regionExtent};
}

// `em`: the letters' em in page pixels, 0 to take the box's height.
TextSpan spanOf(const QString& word, const PixelRect& rect, float em,
                const RegionWords::Placement& p)
{
    TextSpan span;
    span.rect = rect;
    span.text = word.toStdU16String();
    span.charBoxes.assign(span.text.size(), PixelRect{});
    span.charBoxes.front() = rect;
    span.fontName = p.fontName;
    const float height = em > 0 ? em : float(rect.height());
    span.size = p.scale * height * float(units::kPointsPerInch) / p.dpi;
    return span;
}

} // namespace

void RegionWords::append(const std::vector<WordRecord>& words, const Placement& p,
                         std::vector<TextLine>& lines)
{
    const Axis x = axisOf(p.recognised.width(), p.saved.width(), p.region.width(), p);
    const Axis y = axisOf(p.recognised.height(), p.saved.height(), p.region.height(), p);
    for (const WordRecord& w : words) {
        const QString word = QString::fromUtf8(w.text.data(), int(w.text.size())).trimmed();
        if (word.isEmpty()) continue;
        PixelRect r{w.left, w.top, w.right, w.bottom};
        stretchToLine(w, r);
        place(r.left, r.right, x);
        place(r.top, r.bottom, y);
        if (r.height() <= 0) continue;
        const int baseline = w.xHeight > 0 && w.turn == 0
                                 ? std::clamp(toPage(w.baseline, y), r.top, r.bottom)
                                 : r.bottom;
        const int dx = p.regionRelative ? 0 : p.region.left;
        const int dy = (p.regionRelative ? 0 : p.region.top) + p.verticalOffset;
        r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        TextLine line;
        line.rect = r;
        line.spans.push_back(spanOf(word, r, emOf(w) * y.factor, p));
        line.spans.back().baseline = baseline + dy;
        lines.push_back(std::move(line));
    }
}

} // namespace veldar
