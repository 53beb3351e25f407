#pragma once

extern "C" {
#include <mupdf/fitz.h>
}

#include <vector>

namespace veldar {

/// A path as a flat list of move, line, curve and close elements, in the path's own
/// coordinates. Compact forms (rectangles, quadratic and shortened curves) are expanded, so a
/// rectangle reads as a move, three lines and a close whatever operator drew it.
struct PathElements
{
    enum class Op : unsigned char { Move, Line, Curve, Close };
    struct Element
    {
        Op op;
        fz_point p[3]; ///< end point in p[0] for Move and Line; control points and end for Curve
    };
    std::vector<Element> elements;

    /// The size of the path in the classic counting where each operator and each coordinate
    /// is one element: move and line 3, curve 7, close 1. A closed rectangle counts 13, a
    /// single straight segment 6.
    int classicCount() const;
    bool hasCurve() const;

    /// Reads `path`. Throws MuError.
    static PathElements read(fz_context* ctx, const fz_path* path);
};

} // namespace veldar
