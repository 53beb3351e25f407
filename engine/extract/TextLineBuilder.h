#pragma once

#include "common/PageRecords.h"

#include <atomic>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

class FontNameMapper;

/// Turns MuPDF's structured text of a page (collected at `dpi`) into the engine's text lines:
/// characters drawn over the previous one are dropped (fake bold), runs of one font, size and
/// colour become spans, sizes go back to points and font names to installed families.
class TextLineBuilder
{
public:
    struct Settings
    {
        float dpi = 300;
        int verticalOffset = 0; ///< pixels added to every vertical coordinate
        bool wholeSizes = false;
    };

    TextLineBuilder(fz_context* ctx, FontNameMapper& fonts, Settings settings,
                    const std::atomic<unsigned char>* cancel = nullptr);

    /// Appends the page's lines to `lines`; returns the largest font size (whole points).
    float build(fz_stext_page* page, std::vector<TextLine>& lines);

private:
    void buildSpan(const fz_stext_char* first, const fz_stext_char* end, TextLine& line,
                   float& largest);

    fz_context* ctx_;
    FontNameMapper& fonts_;
    Settings settings_;
    const std::atomic<unsigned char>* cancel_;
};

} // namespace veldar
