#include "engine/extract/TurnedPage.h"

#include "engine/mupdf/MarkedDisplayList.h"

#include <array>
#include <cmath>

namespace veldar {

namespace {

// The turned text must outnumber the level text by this much for the page to be turned: a
// page of horizontal text with a turned caption or axis label stays as it is.
constexpr int kTurnedOverLevel = 4;
// Pages with fewer glyphs than this are left alone: too little to judge.
constexpr int kMinGlyphs = 20;

// A baseline climbing more than this share of its run reads along neither axis.
constexpr float kMaxSlope = 0.05f;

} // namespace

TextRun runOf(const fz_text_span& span, const fz_matrix& ctm)
{
    const fz_point d = fz_transform_vector(fz_make_point(span.trm.a, span.trm.b), ctm);
    const float ax = std::fabs(d.x), ay = std::fabs(d.y);
    const bool upright = d.x > 0 && ay <= ax * kMaxSlope;
    if (span.wmode != 0) return upright ? TextRun::VerticalWriting : TextRun::Other;
    if (upright) return TextRun::LeftToRight;
    if (ax <= ay * kMaxSlope)
        return d.y < 0 ? TextRun::Upwards : TextRun::Downwards; // y grows down
    return TextRun::Other;
}

std::optional<float> UprightTurn(const MarkedDisplayList& list)
{
    std::array<int, 5> glyphs{};
    for (const DisplayItem& item : list.items()) {
        if (!item.isDrawnText() || !item.text) continue;
        for (const fz_text_span* span = item.text->head; span; span = span->next)
            glyphs[static_cast<size_t>(runOf(*span, item.ctm))] += span->len;
    }
    const auto count = [&](TextRun run) { return glyphs[static_cast<size_t>(run)]; };
    const int turned = std::max(count(TextRun::Upwards), count(TextRun::Downwards));
    if (turned < kMinGlyphs || turned < kTurnedOverLevel * count(TextRun::LeftToRight))
        return std::nullopt;
    return count(TextRun::Upwards) >= count(TextRun::Downwards) ? 90.0f : -90.0f;
}

fz_matrix TurnMatrix(const fz_rect& bounds, float degrees)
{
    const fz_matrix turn = fz_rotate(degrees);
    const fz_rect turned = fz_transform_rect(bounds, turn);
    return fz_concat(turn, fz_translate(-turned.x0, -turned.y0));
}

} // namespace veldar
