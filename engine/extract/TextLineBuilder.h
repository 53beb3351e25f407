#pragma once

#include "common/PageRecords.h"
#include "engine/mupdf/FontDescriptorStyles.h"

#include <atomic>
#include <unordered_map>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

class FontNameMapper;

/// Turns MuPDF's structured text of a page (collected at `dpi`) into the engine's text lines:
/// characters drawn over the previous one are dropped (fake bold; combining marks excepted),
/// runs of one font, size and colour become spans, sizes go back to points and font names to
/// installed families. Text set on a step of half its size or more starts a line of its own;
/// right-to-left lines are put into logical order; a column of vertical writing is one line
/// (`TextLine::vertical`) read top to bottom.
class TextLineBuilder
{
public:
    struct Settings
    {
        float dpi = 300;
        int verticalOffset = 0; ///< pixels added to every vertical coordinate
        bool wholeSizes = false;
        /// Font names are matched with the installed families (else only cleaned up).
        bool installedFamilies = true;
        /// Bold and italic by font name from the page's font descriptors; may be null.
        const std::map<std::string, DescriptorStyle>* descriptorStyles = nullptr;
    };

    TextLineBuilder(fz_context* ctx, FontNameMapper& fonts, Settings settings,
                    const std::atomic<unsigned char>* cancel = nullptr);

    /// Appends the page's lines to `lines`; returns the largest font size (whole points).
    float build(fz_stext_page* page, std::vector<TextLine>& lines);

private:
    /// Makes one line of the characters from `first` up to `end` (excluded).
    void buildLine(const fz_stext_char* first, const fz_stext_char* end, bool vertical,
                   std::vector<TextLine>& lines, float& largest);
    /// What the word gaps of a span are measured with: whether its font has a space glyph,
    /// and its size in pixels.
    struct SpanFont
    {
        bool spaced;
        float em;
    };
    /// Puts a space where two letters of a row stand a word gap apart without one.
    static void separateWords(TextLine& line, const std::vector<SpanFont>& fonts);
    /// Whether `font` has a glyph for the space (cached per font).
    bool hasSpace(fz_font* font);
    /// The first character after `first` that stands on another baseline, or null.
    static const fz_stext_char* nextBaseline(const fz_stext_char* first, bool vertical);
    void buildSpan(const fz_stext_char* first, const fz_stext_char* end, TextLine& line,
                   float& largest);

    fz_context* ctx_;
    FontNameMapper& fonts_;
    Settings settings_;
    const std::atomic<unsigned char>* cancel_;
    std::unordered_map<fz_font*, bool> spaceGlyphs_;
};

} // namespace veldar
