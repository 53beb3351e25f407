#include "engine/extract/WordGaps.h"

#include <algorithm>

namespace veldar {

namespace {

// A word space stands this share of the font size (or more) above the letter spacing around
// it. Word gaps of set text start near a fifth of the size, a space's width; a kerning pair
// or a tracked letter stays within a tenth.
constexpr float kStandOut = 0.12f;
// How many letter gaps on each side of a gap give the letter spacing it is measured against.
constexpr size_t kAround = 8;

// The letter spacing around gap `at`, in shares of the size: the lower third of the letter gaps
// before and after it (itself excluded); 0 when it has no neighbours, and never below 0 (a
// tightly set line does not make its word gaps wider than they are).
float letterSpacing(const std::vector<WordGaps::Gap>& gaps, size_t at)
{
    std::vector<float> around;
    const size_t first = at > kAround ? at - kAround : 0;
    const size_t last = std::min(gaps.size(), at + kAround + 1);
    for (size_t i = first; i < last; ++i)
        if (i != at && gaps[i].letters && gaps[i].em > 0)
            around.push_back(gaps[i].width / gaps[i].em);
    if (around.empty()) return 0;
    const auto middle = around.begin() + static_cast<std::ptrdiff_t>(around.size() / 3);
    std::nth_element(around.begin(), middle, around.end());
    return std::max(*middle, 0.0f);
}

} // namespace

std::vector<bool> WordGaps::spaces(const std::vector<Gap>& gaps)
{
    std::vector<bool> out(gaps.size(), false);
    for (size_t i = 0; i < gaps.size(); ++i) {
        const Gap& g = gaps[i];
        if (!g.letters || g.em <= 0) continue;
        out[i] = g.width / g.em - letterSpacing(gaps, i) >= kStandOut;
    }
    return out;
}

} // namespace veldar
