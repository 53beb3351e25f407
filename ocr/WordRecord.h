#pragma once

#include <string>

namespace veldar {

/// One recognised word, in pixels of the recognised (doubled) image, origin top-left.
/// Font attributes stay 0 with language data that does not estimate them (the LSTM models).
struct WordRecord
{
    std::string text; ///< UTF-8
    int left = 0, top = 0, right = 0, bottom = 0;
    int page = 0;
    bool bold = false, italic = false, underlined = false, monospace = false, serif = false,
         smallCaps = false;
    int pointSize = 0;
    int fontId = 0;
    std::string fontName;
};

} // namespace veldar
