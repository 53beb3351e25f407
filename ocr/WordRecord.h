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
    /// The text line the word stands on, counted in reading order from 0, and that line's
    /// letter heights as the layout analysis measured them (same pixels as the box; 0 when
    /// unknown): x-height, the rise of capitals and ascenders above it, the drop of
    /// descenders below the baseline (positive).
    int line = 0;
    float xHeight = 0, ascender = 0, descender = 0;
    /// Where the word's baseline crosses its middle; meaningful when xHeight > 0 and the
    /// picture stood upright.
    int baseline = 0;
    /// Degrees (90, 180, 270) the picture was turned clockwise to be read upright; the box
    /// is the word's place in the picture as it stands.
    int turn = 0;
};

} // namespace veldar
