#include "epub/EpubFormat.h"

#include <charconv>
#include <cstdio>

namespace veldar {

std::string fixed6(double value)
{
    // to_chars ignores the locale: a reader's CSS parser wants a full stop whatever the
    // user's language.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

std::string emLength(double points)
{
    return fixed6(points * kEmPerPoint) + "em";
}

std::string hexColor(uint32_t rgb)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06X", rgb & 0xFFFFFFu);
    return buffer;
}

std::string pageLabel(int number)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "page-%03d", number);
    return buffer;
}

std::string imageLabel(int number)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "img-%03d", number);
    return buffer;
}

} // namespace veldar
