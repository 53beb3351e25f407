#pragma once

#include "common/PageRecords.h"
#include "common/Units.h"
#include "ocr/WordRecord.h"

#include <QSize>

#include <vector>

namespace veldar {

/// Turns the words recognised in a region's picture into text lines of the page: one line of
/// one span per word, in pixels at the caller's resolution.
class RegionWords
{
public:
    struct Placement
    {
        PixelRect region;      ///< the picture's place on the page, pixels at dpi ÷ scale
        QSize recognised;      ///< the picture as recognised (before doubling)
        QSize saved;           ///< the picture as saved from the page (before any shrinking)
        float enlargement = 2; ///< recognised image ÷ picture as recognised
        float pictureDpi = units::kPictureDpi; ///< the resolution the picture was saved at
        float dpi = 300;       ///< the caller's resolution
        float scale = 1;       ///< page scale: the page was read at dpi ÷ scale
        bool regionRelative = false;
        int verticalOffset = 0; ///< pixels the page is shifted down (pages stacked in one sheet)
        const char* fontName = "Times New Roman";
    };

    /// Appends a line per word of `words` to `lines`. Words that are empty once trimmed, or
    /// that have no height left on the page, are skipped.
    static void append(const std::vector<WordRecord>& words, const Placement& placement,
                       std::vector<TextLine>& lines);
};

} // namespace veldar
