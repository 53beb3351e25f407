#pragma once

extern "C" {
#include <mupdf/fitz.h>
}

#include <optional>

namespace veldar {

class MarkedDisplayList;

/// A page whose text mostly runs up or down the page (a landscape table printed turned on a
/// portrait page): the turn, in degrees, that stands its text upright, reading left to right.
/// Nothing when most of the text already reads left to right, or runs no single other way.
std::optional<float> UprightTurn(const MarkedDisplayList& list);

/// The matrix that turns a page of `bounds` by `degrees` and moves it back to the origin.
fz_matrix TurnMatrix(const fz_rect& bounds, float degrees);

} // namespace veldar
