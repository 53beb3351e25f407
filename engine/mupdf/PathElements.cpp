#include "engine/mupdf/PathElements.h"

#include "engine/mupdf/MuError.h"

namespace veldar {

namespace {

using Op = PathElements::Op;

void add(void* arg, Op op, fz_point a, fz_point b = {}, fz_point c = {})
{
    // Called from inside fz_walk_path, where no exception may leave: a failed allocation
    // only leaves the list short, which makes the path look simpler to the analysis.
    auto* out = static_cast<PathElements*>(arg);
    try {
        out->elements.push_back({op, {a, b, c}});
    } catch (...) {
    }
}

void moveTo(fz_context*, void* arg, float x, float y)
{
    add(arg, Op::Move, {x, y});
}
void lineTo(fz_context*, void* arg, float x, float y)
{
    add(arg, Op::Line, {x, y});
}
void curveTo(fz_context*, void* arg, float x1, float y1, float x2, float y2, float x3, float y3)
{
    // Curve elements keep the end point first, like moves and lines.
    add(arg, Op::Curve, {x3, y3}, {x1, y1}, {x2, y2});
}
void closePath(fz_context*, void* arg)
{
    add(arg, Op::Close, {});
}

const fz_path_walker kWalker = {moveTo,  lineTo,  curveTo, closePath,
                                nullptr, nullptr, nullptr, nullptr};

} // namespace

int PathElements::classicCount() const
{
    int n = 0;
    for (const Element& e : elements)
        n += e.op == Op::Curve ? 7 : e.op == Op::Close ? 1 : 3;
    return n;
}

bool PathElements::hasCurve() const
{
    for (const Element& e : elements)
        if (e.op == Op::Curve) return true;
    return false;
}

PathElements PathElements::read(fz_context* ctx, const fz_path* path)
{
    PathElements out;
    if (!path) return out;
    muTry(ctx, [&] { fz_walk_path(ctx, path, &kWalker, &out); });
    return out;
}

} // namespace veldar
