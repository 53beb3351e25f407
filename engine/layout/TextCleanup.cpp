#include "engine/layout/TextCleanup.h"

#include "common/Units.h"
#include "engine/layout/LayoutGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace veldar {

namespace {

// Pixels at 300 dpi; a page extracted at another resolution scales them (Tolerances).
// Spans whose tops or bottoms are this close stand on one line.
constexpr int kSameLineTolerance = 10;
// Spans of different lines this close at their facing edges are cut, not dropped.
constexpr int kEdgeTolerance = 8;
// Overlap on one line up to which the left span is simply cut at the right one.
constexpr int kCutOverlap = 11;
constexpr float kTolerancesDpi = units::kPageDpi;

struct Tolerances
{
    int sameLine, edge, cut;

    // The same distances on the page at `dpi`: at 120 dpi the 300 dpi pixels would join
    // lines 2 mm apart and drop one of them.
    explicit Tolerances(float dpi)
        : sameLine(scaled(kSameLineTolerance, dpi)), edge(scaled(kEdgeTolerance, dpi)),
          cut(scaled(kCutOverlap, dpi))
    {
    }
    static int scaled(int pixels, float dpi)
    {
        return dpi == kTolerancesDpi ? pixels : units::roundPixel(pixels * dpi / kTolerancesDpi);
    }
};

bool isWhite(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' ||
           c == 0xA0 || c == 0x3000;
}

bool blank(const std::u16string& text)
{
    return std::all_of(text.begin(), text.end(), isWhite);
}

bool sameStyle(const TextSpan& a, const TextSpan& b)
{
    return a.fontName == b.fontName && a.size == b.size && a.red == b.red && a.green == b.green &&
           a.blue == b.blue;
}

// `inner` lies inside `outer`.
void resolveContained(TextSpan& inner, TextSpan& outer)
{
    if (outer.text.find(inner.text) != std::u16string::npos) {
        inner.state = SpanRemoved;
        if (inner.rect.left != outer.rect.left || inner.rect.top != outer.rect.top)
            outer.bold = 1; // the same word printed twice, shifted: fake bold
    } else {
        inner.state = SpanOverlapped;
    }
}

} // namespace

/// Appends `b`'s characters to `a`, dropping `a`'s characters that lie under `b`.
void joinSpans(TextSpan& a, const TextSpan& b)
{
    const int start = b.charBoxes.empty() ? b.rect.left : b.charBoxes.front().left;
    int keep = -1; // number of a's characters kept
    for (int k = static_cast<int>(a.charBoxes.size()) - 1; k >= 0; --k) {
        if (a.charBoxes[k].right <= start) {
            keep = k + 1;
            break;
        }
        if (a.charBoxes[k].left == start) {
            keep = k;
            break;
        }
    }
    if (keep < 0) {
        a.text = b.text;
        a.charBoxes = b.charBoxes;
        return;
    }
    a.text.resize(keep);
    a.charBoxes.resize(keep);
    a.text += b.text;
    a.charBoxes.insert(a.charBoxes.end(), b.charBoxes.begin(), b.charBoxes.end());
}

namespace {

// `left` starts left of `right` on the same line and they overlap.
void resolveSameLine(TextSpan& left, TextSpan& right, const Tolerances& t)
{
    if (left.rect.right - right.rect.left <= t.cut) {
        left.rect.right = right.rect.left;
        return;
    }
    if (sameStyle(left, right)) {
        joinSpans(left, right);
        left.rect.right = right.rect.right;
    }
    right.state = SpanRemoved;
}

// `columns`: both spans belong to columns of vertical writing, which only a duplicate may
// remove; the cutting and joining below measure rows.
void resolvePair(TextSpan& a, TextSpan& b, const Tolerances& t, bool columns)
{
    if (insideRect(a.rect, b.rect)) {
        resolveContained(a, b);
        return;
    }
    if (insideRect(b.rect, a.rect)) {
        resolveContained(b, a);
        return;
    }
    if (columns || !intersectsRect(a.rect, b.rect)) return;
    const bool sameLine = std::abs(a.rect.top - b.rect.top) < t.sameLine ||
                          std::abs(a.rect.bottom - b.rect.bottom) < t.sameLine;
    if (!sameLine) {
        if (a.rect.top + (a.rect.bottom - a.rect.top) / 2 < b.rect.top)
            a.rect.bottom = b.rect.top - 1;
        else if (b.rect.top + (b.rect.bottom - b.rect.top) / 2 < a.rect.top)
            b.rect.bottom = a.rect.top - 1;
        else if (std::abs(a.rect.left - b.rect.right) < t.edge ||
                 std::abs(a.rect.right - b.rect.left) < t.edge) {
            TextSpan& l = a.rect.left <= b.rect.left ? a : b;
            const TextSpan& r = &l == &a ? b : a;
            l.rect.right = r.rect.left - 1;
        } else {
            b.state = SpanOverlapped;
        }
        return;
    }
    if (a.rect.left < b.rect.left) {
        resolveSameLine(a, b, t);
    } else if (b.rect.right - a.rect.left > t.cut) {
        resolveSameLine(b, a, t);
    } else {
        b.rect.right = a.rect.left;
    }
}

bool settled(const TextSpan& s)
{
    return s.state == SpanRemoved || s.state == SpanOverlapped;
}

} // namespace

void CleanWhiteSpace(std::vector<TextLine>& lines)
{
    for (size_t i = lines.size(); i-- > 0;) {
        auto& spans = lines[i].spans;
        for (size_t k = spans.size(); k-- > 0;)
            if (blank(spans[k].text)) spans.erase(spans.begin() + k);
        if (spans.empty())
            lines.erase(lines.begin() + i);
        else
            lines[i].rebound();
    }
}

void ResolveOverlaps(std::vector<TextLine>& lines, const std::atomic<unsigned char>* cancel,
                     float dpi)
{
    const Tolerances tolerances(dpi);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (cancelled(cancel)) return;
        for (size_t j = i + 1; j < lines.size(); ++j) {
            if (lines[j].kind == 1) continue;
            // Lines apart cannot hold overlapping spans: skip them without looking at the spans.
            if (!touchesRect(lines[i].rect, lines[j].rect)) continue;
            // A column of vertical writing and a row share no reading line.
            const bool columns = lines[i].vertical && lines[j].vertical;
            if (!columns && (lines[i].vertical || lines[j].vertical)) continue;
            for (TextSpan& a : lines[i].spans) {
                for (TextSpan& b : lines[j].spans) {
                    if (settled(a)) break;
                    if (settled(b)) continue;
                    resolvePair(a, b, tolerances, columns);
                    // A join may widen a span beyond its line; keep the skip test above safe.
                    lines[i].rect = unite(lines[i].rect, a.rect);
                }
            }
        }
    }
    for (size_t i = lines.size(); i-- > 0;) {
        auto& spans = lines[i].spans;
        spans.erase(std::remove_if(spans.begin(), spans.end(),
                                   [](const TextSpan& s) { return s.state == SpanRemoved; }),
                    spans.end());
        if (spans.empty())
            lines.erase(lines.begin() + i);
        else
            lines[i].rebound();
    }
}

} // namespace veldar
