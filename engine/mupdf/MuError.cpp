/*
 * Formats one-argument engine messages in two passes: a sizing snprintf, then a write into a
 * string of exactly that length.
 */
#include "engine/mupdf/MuError.h"

#include <cstdio>

namespace veldar {

std::string formatMessage(const char* format, const std::string& argument)
{
    const int size = std::snprintf(nullptr, 0, format, argument.c_str());
    std::string out(size > 0 ? size : 0, '\0');
    // The + 1 lets the terminating NUL land in the string's own terminator slot.
    std::snprintf(out.data(), out.size() + 1, format, argument.c_str());
    return out;
}

std::string formatMessage(const char* format, int argument)
{
    const int size = std::snprintf(nullptr, 0, format, argument);
    std::string out(size > 0 ? size : 0, '\0');
    std::snprintf(out.data(), out.size() + 1, format, argument);
    return out;
}

} // namespace veldar
