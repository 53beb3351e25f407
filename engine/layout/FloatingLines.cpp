#include "engine/layout/FloatingLines.h"

#include "engine/layout/LayoutGeometry.h"

#include <algorithm>
#include <cmath>

namespace veldar {

namespace {

// A line at most this share of the height of a line beside it is a different size of text.
constexpr double kMaxHeightShare = 0.6;
// Tops differing by this share of the line's height or more are not one row.
constexpr double kMinTopShift = 0.1;
// Passes over a flow before what still floats is left to the next level.
constexpr int kMaxPasses = 10;

// n / d, with a zero height counting as infinitely small against any other.
double share(int n, int d)
{
    if (d <= 0) return n <= 0 ? 0.0 : INFINITY;
    return static_cast<double>(n) / d;
}

// Compares `a` with an accepted line `b`; true when `a` floats. Lines that stay on one row
// with `b` even out their heights with it.
bool floatsBeside(PixelRect& a, PixelRect& b)
{
    const int g = a.height(), f = b.height();
    if (b.top <= a.top && a.bottom <= b.bottom) return share(g, f) <= kMaxHeightShare;
    if (a.top >= b.bottom || b.top >= a.bottom) return false;
    const double shift = share(std::abs(a.top - b.top), g);
    if (f >= g) {
        if (share(g, f) <= kMaxHeightShare || shift >= kMinTopShift) return true;
        a.top = b.top;
        a.bottom = b.bottom;
    } else {
        if (share(f, g) <= kMaxHeightShare || shift >= kMinTopShift) return true;
        b.top = a.top;
        b.bottom = a.bottom;
    }
    return false;
}

// One pass: the indices of the lines that float, ascending.
std::vector<size_t> floatingPass(std::vector<TextLine>& lines)
{
    std::vector<size_t> accepted{0}, floating;
    for (size_t i = 1; i < lines.size(); ++i) {
        bool floats = false;
        for (size_t k = 0; k < accepted.size() && !floats; ++k)
            floats = floatsBeside(lines[i].rect, lines[accepted[k]].rect);
        (floats ? floating : accepted).push_back(i);
    }
    return floating;
}

// Moves the floating lines of `lines` out into `floating`; false when cancelled.
bool takeFloating(std::vector<TextLine>& lines, std::vector<TextLine>& floating,
                  const std::atomic<unsigned char>* cancel)
{
    std::stable_sort(lines.begin(), lines.end(), [](const TextLine& a, const TextLine& b) {
        return a.rect.left != b.rect.left ? a.rect.left < b.rect.left : a.rect.top < b.rect.top;
    });
    for (int pass = 0; pass < kMaxPasses && lines.size() > 1; ++pass) {
        if (cancelled(cancel)) return false;
        const std::vector<size_t> named = floatingPass(lines);
        if (named.empty()) break;
        for (size_t k = named.size(); k-- > 0;) {
            floating.push_back(std::move(lines[named[k]]));
            lines.erase(lines.begin() + named[k]);
        }
    }
    return true;
}

} // namespace

PictureRegion MakeTextBlock(std::vector<TextLine> lines, float dpi)
{
    PictureRegion block;
    block.type = PictureTextBlock;
    block.rect = boundingBox(lines);
    const float toPoints = 72.0f / dpi;
    block.x0 = block.rect.left * toPoints;
    block.y0 = block.rect.top * toPoints;
    block.x1 = block.rect.right * toPoints;
    block.y1 = block.rect.bottom * toPoints;
    for (TextLine& l : lines)
        translateLine(l, -block.rect.left, -block.rect.top);
    block.textLines = std::make_unique<std::vector<TextLine>>(std::move(lines));
    return block;
}

bool SeparateFloatingLines(std::vector<TextLine>& lines, std::vector<PictureRegion>& blocks,
                           float dpi, const std::atomic<unsigned char>* cancel)
{
    // Each level's floating lines are set apart once more; the deepest level becomes a
    // block first, as a recursive walk would make them.
    std::vector<std::vector<TextLine>> levels;
    std::vector<TextLine> floating;
    if (!takeFloating(lines, floating, cancel)) return false;
    while (!floating.empty()) {
        std::vector<TextLine> deeper;
        if (!takeFloating(floating, deeper, cancel)) return false;
        levels.push_back(std::move(floating));
        floating = std::move(deeper);
    }
    for (size_t k = levels.size(); k-- > 0;)
        blocks.push_back(MakeTextBlock(std::move(levels[k]), dpi));
    return true;
}

} // namespace veldar
