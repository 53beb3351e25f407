#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/LineAdjustments.h"

#include <algorithm>
#include <cstdlib>

namespace veldar {

namespace {

// Lines overlapping vertically by at most this (pixels) share the overlap between them.
constexpr int kMaxSharedOverlap = 9;

// A run of spans of one line, consecutive in left-edge order over both lines.
struct Run
{
    int line; // 0 the first line, 1 the second
    std::vector<size_t> spans;
};

std::vector<Run> runsByLeftEdge(const TextLine& a, const TextLine& b)
{
    struct Ref
    {
        int line;
        size_t span;
        int left;
    };
    std::vector<Ref> refs;
    for (size_t k = 0; k < a.spans.size(); ++k)
        refs.push_back({0, k, a.spans[k].rect.left});
    for (size_t k = 0; k < b.spans.size(); ++k)
        refs.push_back({1, k, b.spans[k].rect.left});
    std::stable_sort(refs.begin(), refs.end(),
                     [](const Ref& x, const Ref& y) { return x.left < y.left; });
    std::vector<Run> runs;
    for (const Ref& r : refs) {
        if (runs.empty() || runs.back().line != r.line) runs.push_back({r.line, {}});
        runs.back().spans.push_back(r.span);
    }
    return runs;
}

TextLine pieceOf(const TextLine& line, const std::vector<size_t>& spans)
{
    TextLine piece;
    piece.kind = line.kind;
    for (size_t k : spans)
        piece.spans.push_back(line.spans[k]);
    piece.rebound();
    return piece;
}

// Cuts two lines into pieces that stand side by side: each run of spans that follow each
// other from left to right without a span of the other line in between becomes one line.
// The first piece of each line stays in its place; the others are appended. When neither
// line falls into more than one run, nothing at span level can part them: they stay.
void splitSideBySide(std::vector<TextLine>& lines, size_t i, size_t j)
{
    const std::vector<Run> runs = runsByLeftEdge(lines[i], lines[j]);
    if (runs.size() <= 2) return;
    std::vector<TextLine> first[2];
    for (const Run& r : runs)
        first[r.line].push_back(pieceOf(r.line == 0 ? lines[i] : lines[j], r.spans));
    lines[i] = std::move(first[0].front());
    lines[j] = std::move(first[1].front());
    for (auto& pieces : first)
        for (size_t p = 1; p < pieces.size(); ++p)
            lines.push_back(std::move(pieces[p]));
}

} // namespace

bool SeparateOverlappingLines(std::vector<TextLine>& lines,
                              const std::atomic<unsigned char>* cancel)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (cancelled(cancel)) return false;
        for (size_t j = i + 1; j < lines.size(); ++j) {
            const PixelRect& a = lines[i].rect;
            const PixelRect& b = lines[j].rect;
            if (insideRect(a, b) || !intersectsRect(a, b)) continue;
            PixelRect& upper = a.top < b.top ? lines[i].rect : lines[j].rect;
            PixelRect& lower = a.top < b.top ? lines[j].rect : lines[i].rect;
            const int overlap = std::abs(upper.bottom - lower.top);
            if (overlap <= kMaxSharedOverlap) {
                upper.bottom = lower.top = upper.bottom - overlap / 2;
                continue;
            }
            splitSideBySide(lines, i, j);
        }
    }
    return true;
}

} // namespace veldar
