#pragma once

#include <new>

namespace veldar {

/// Runs `body` and returns what it returns, or `failure` when memory runs out: the document
/// builders report failures by their results, and an allocation failure must not escape
/// them.
template <class Result, class Body> Result guarded(Result failure, Body&& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return failure;
    }
}

} // namespace veldar
