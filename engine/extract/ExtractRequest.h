#pragma once

#include "common/Units.h"

#include <QString>

namespace veldar {

struct ConvFileInfo;

/// What a page converter asks of the extraction of one page.
struct ExtractRequest
{
    int pageNumber = 1; ///< 1-based
    float dpi = 300;
    bool analyseRules = false;    ///< find table cells in ruling lines first
    bool imageMode = false;       ///< no text; only images are pictures
    bool collectPictures = false; ///< find picture regions and render each as a picture
    /// The saved pictures' resolution: small by default; the page's own for recognising them
    /// at full quality.
    float pictureDpi = units::kPictureDpi;
    bool keepPicturesOut = true;  ///< saved pictures stay out of the background
    bool wholeSizes = false;      ///< font sizes truncated to whole points
    /// The output shows how text looks: font names are matched with the installed families
    /// and underlines are found. Plain text skips both (and reading the font database).
    bool textStyles = true;
    bool renderWholePage = false; ///< image mode: render the complete page into the raster
    /// Build the background raster (the page without text and taken items). Outputs that never
    /// show it skip the work; every other product stays the same.
    bool renderBackground = true;
    /// Text that does not run left to right along the page goes into the background raster
    /// instead of the text lines (documents made of horizontal lines cannot show it).
    bool rotatedTextInBackground = false;
    /// ... except vertical writing (upright glyphs in columns), which becomes columns of text
    /// (PageContent::columns) for documents that can show it.
    bool verticalWritingAsText = false;
    /// A page whose text mostly runs up or down it is read turned upright (a landscape table
    /// printed turned): its lines, cells and picture are those of the turned page.
    bool uprightTurnedPages = false;
    const ConvFileInfo* job = nullptr; ///< image mode: names saved pictures
    QString imageExtension = QStringLiteral("jpg");
};

} // namespace veldar
