#include "ocr/RegionWords.h"

#include "common/Units.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace veldar {

namespace {

// The recognised image is twice the picture's size.
constexpr float kEnlargement = 2;

struct Axis
{
    int limit;     ///< the recognised image's extent
    float factor;  ///< recognised pixels → page pixels
    int regionExtent;
};

// Clamps a pair of recognised coordinates, orders them, and takes them to page pixels.
void place(int& low, int& high, const Axis& axis)
{
    low = std::clamp(low, 0, axis.limit);
    high = std::clamp(high, 0, axis.limit);
    if (low > high) std::swap(low, high);
    low = static_cast<int>(std::trunc(float(low) * axis.factor + 0.5f));
    high = std::min(static_cast<int>(std::trunc(float(high) * axis.factor + 0.5f)),
                    axis.regionExtent);
}

Axis axisOf(int recognised, int saved, int regionExtent, const RegionWords::Placement& p)
{
    // A picture shrunk before recognition is measured back at its saved size.
    const float shrink = recognised > 0 ? float(saved) / float(recognised) : 1.0f;
    return {int(kEnlargement) * recognised,
            shrink / kEnlargement * p.dpi / units::kPictureDpi / p.scale, regionExtent};
}

TextSpan spanOf(const QString& word, const PixelRect& rect, const RegionWords::Placement& p)
{
    TextSpan span;
    span.rect = rect;
    span.text = word.toStdU16String();
    span.charBoxes.assign(span.text.size(), PixelRect{});
    span.charBoxes.front() = rect;
    span.fontName = p.fontName;
    span.size = p.scale * float(rect.height()) * float(units::kPointsPerInch) / p.dpi;
    span.baseline = rect.bottom;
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
        place(r.left, r.right, x);
        place(r.top, r.bottom, y);
        if (r.height() <= 0) continue;
        if (!p.regionRelative) {
            r.left += p.region.left;
            r.right += p.region.left;
            r.top += p.region.top;
            r.bottom += p.region.top;
        }
        r.top += p.verticalOffset;
        r.bottom += p.verticalOffset;
        TextLine line;
        line.rect = r;
        line.spans.push_back(spanOf(word, r, p));
        lines.push_back(std::move(line));
    }
}

} // namespace veldar
