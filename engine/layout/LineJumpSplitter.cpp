#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/LineAdjustments.h"

#include <cstdlib>

namespace veldar {

namespace {

// Spans of one line whose top or bottom differ by more than this (pixels) stand on
// different lines.
constexpr int kMaxJump = 5;

bool jumps(const TextSpan& span, const TextSpan& groupStart)
{
    return std::abs(span.rect.top - groupStart.rect.top) > kMaxJump ||
           std::abs(span.rect.bottom - groupStart.rect.bottom) > kMaxJump;
}

// Indices of the spans that open a group, the first span excluded.
std::vector<size_t> groupStarts(const std::vector<TextSpan>& spans)
{
    std::vector<size_t> starts;
    size_t start = 0;
    for (size_t k = 1; k < spans.size(); ++k)
        if (jumps(spans[k], spans[start])) starts.push_back(start = k);
    return starts;
}

} // namespace

bool SplitLinesAtJumps(std::vector<TextLine>& lines, const std::atomic<unsigned char>* cancel)
{
    const size_t count = lines.size();
    for (size_t i = 0; i < count; ++i) {
        if (cancelled(cancel)) return false;
        const std::vector<size_t> starts = groupStarts(lines[i].spans);
        if (starts.empty()) continue;
        for (size_t g = 0; g < starts.size(); ++g) {
            auto& spans = lines[i].spans;
            const size_t end = g + 1 < starts.size() ? starts[g + 1] : spans.size();
            TextLine part;
            part.kind = lines[i].kind;
            part.spans.assign(std::make_move_iterator(spans.begin() + starts[g]),
                              std::make_move_iterator(spans.begin() + end));
            part.rebound();
            lines.push_back(std::move(part)); // may move lines[i]: take `spans` afresh
        }
        lines[i].spans.resize(starts.front());
        lines[i].rebound();
    }
    return true;
}

} // namespace veldar
