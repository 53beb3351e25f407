#pragma once

#include <cstdint>

namespace veldar {

/// A rectangle of the layout model, in twips unless a field says otherwise.
struct CRect
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const CRect&) const = default;
};

} // namespace veldar
