#pragma once

extern "C" {
#include <mupdf/fitz.h>
}

#include <optional>

namespace veldar {

class MarkedDisplayList;

/// Which way a span of text reads on the page.
enum class TextRun
{
    LeftToRight,
    Upwards,         ///< bottom to top: turned anticlockwise
    Downwards,       ///< top to bottom: turned clockwise
    VerticalWriting, ///< upright glyphs set in columns (East Asian vertical writing)
    Other            ///< upside down or slanted
};

/// The way `span`, drawn with `ctm`, reads. A baseline climbing more than a twentieth of its
/// run does not read along either axis.
TextRun runOf(const fz_text_span& span, const fz_matrix& ctm);

/// A page whose text mostly runs up or down the page (a landscape table printed turned on a
/// portrait page): the turn, in degrees, that stands its text upright, reading left to right.
/// Nothing when most of the text already reads left to right, or runs no single other way.
std::optional<float> UprightTurn(const MarkedDisplayList& list);

/// The matrix that turns a page of `bounds` by `degrees` and moves it back to the origin.
fz_matrix TurnMatrix(const fz_rect& bounds, float degrees);

} // namespace veldar
