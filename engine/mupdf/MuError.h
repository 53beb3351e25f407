#pragma once

#include <stdexcept>
#include <string>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

/// An error raised by MuPDF or by the engine while it works on a document. Thrown only from
/// C++ frames: MuPDF's own errors are caught by muTry() and re-thrown from outside its scope.
class MuError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Runs `body` inside a MuPDF error scope and re-throws a MuPDF error as MuError.
///
/// MuPDF leaves a failing call by longjmp, which skips C++ destructors. `body` must therefore
/// call MuPDF only and hold no object with a destructor; anything it allocates on the C++ side
/// belongs before or after the call.
template <class Body>
void muTry(fz_context* ctx, Body&& body)
{
    const char* volatile failure = nullptr;
    fz_try(ctx) { body(); }
    fz_catch(ctx) { failure = fz_caught_message(ctx); }
    if (failure)
        throw MuError(failure);
}

/// Builds an engine message the way the C library formats it ("... %s" with one argument).
std::string formatMessage(const char* format, const std::string& argument);
std::string formatMessage(const char* format, int argument);

} // namespace veldar
