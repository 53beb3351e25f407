#pragma once

#include <unordered_map>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

class MarkedDisplayList;

/// Gives characters that MuPDF could not map (U+FFFD: a CID font without ToUnicode, such as
/// an Identity-H TrueType subset) the Unicode value the embedded font program itself knows:
/// its Unicode cmap read backwards, else the glyph's name (post table or font program).
/// Characters that no table knows stay U+FFFD. One object serves one page (font pointers are
/// the page's); runs on the conversion thread.
class FontUnicode
{
public:
    explicit FontUnicode(fz_context* ctx) : ctx_(ctx) {}

    /// Fixes the text items of `list` in place; returns how many characters were recovered.
    int recover(MarkedDisplayList& list);

    /// The Unicode value of glyph `gid` in `font`, or -1 when its tables do not say.
    int unicodeOf(fz_font* font, int gid);

private:
    using GlyphMap = std::unordered_map<int, int>; // glyph id → Unicode
    const GlyphMap& mapOf(fz_font* font);

    fz_context* ctx_;
    std::unordered_map<fz_font*, GlyphMap> maps_;
};

} // namespace veldar
