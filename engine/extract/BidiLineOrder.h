#pragma once

#include "common/PageRecords.h"

namespace veldar {

/// Puts a text line that holds right-to-left script into logical order. PDF pages draw such
/// text in visual order, so the letters are taken as they stand on the page, left to right
/// (whatever order they were drawn in), each with the combining marks lying over it, and run
/// through the Unicode bidirectional algorithm (FriBidi) once more: the right-to-left runs turn
/// round, mirrored brackets take their logical form, and Arabic presentation forms fold to their
/// base letters. Spans are cut where the order changes; each keeps its style, its characters' boxes
/// and its direction (`TextSpan::rtl`); `TextLine::rtl` tells the line's base direction. Lines
/// without right-to-left characters are left untouched. Returns whether the line changed.
bool ToLogicalOrder(TextLine& line);

/// Whether `c` is a character of a right-to-left script (a strong right-to-left bidi type).
bool isRightToLeft(char32_t c);

} // namespace veldar
