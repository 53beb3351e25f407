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

enum Direction
{
    LeftToRight,
    Upwards,   ///< reads bottom to top: turned anticlockwise
    Downwards, ///< reads top to bottom: turned clockwise
    Other
};

Direction directionOf(const fz_text_span& span, const fz_matrix& ctm)
{
    if (span.wmode != 0) return Other;
    const fz_point d = fz_transform_vector(fz_make_point(span.trm.a, span.trm.b), ctm);
    const float ax = std::fabs(d.x), ay = std::fabs(d.y);
    if (d.x > 0 && ay <= ax * 0.05f) return LeftToRight;
    if (ax <= ay * 0.05f) return d.y < 0 ? Upwards : Downwards; // device space: y grows down
    return Other;
}

} // namespace

std::optional<float> UprightTurn(const MarkedDisplayList& list)
{
    std::array<int, 4> glyphs{};
    for (const DisplayItem& item : list.items()) {
        if (!item.isDrawnText() || !item.text) continue;
        for (const fz_text_span* span = item.text->head; span; span = span->next)
            glyphs[directionOf(*span, item.ctm)] += span->len;
    }
    const int turned = std::max(glyphs[Upwards], glyphs[Downwards]);
    if (turned < kMinGlyphs || turned < kTurnedOverLevel * glyphs[LeftToRight]) return std::nullopt;
    return glyphs[Upwards] >= glyphs[Downwards] ? 90.0f : -90.0f;
}

fz_matrix TurnMatrix(const fz_rect& bounds, float degrees)
{
    const fz_matrix turn = fz_rotate(degrees);
    const fz_rect turned = fz_transform_rect(bounds, turn);
    return fz_concat(turn, fz_translate(-turned.x0, -turned.y0));
}

} // namespace veldar
