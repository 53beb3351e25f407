#pragma once

#include "common/PageRecords.h"
#include "common/Units.h"
#include "engine/extract/PageLink.h"
#include "targets/HtmlElement.h"

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldar {

/// One page of the HTML site: every text span absolutely positioned, in pixels at the page's
/// resolution, over the page's background picture.
///
/// What comes from the PDF is made safe to publish here: only web and mail links become
/// links, font names carry no markup or style syntax, and all text is escaped on output.
class HtmlPage
{
public:
    struct Settings
    {
        int page = 1;                ///< 1-based page number (names the background picture)
        int width = 0;               ///< right edge of the page box, pixels
        int height = 0;              ///< bottom edge of the page box, pixels
        float dpi = units::kHtmlDpi; ///< resolution of the span positions
        bool background = true;
        bool links = true;
    };

    /// The page's tree; nothing when `cancel` is set while the lines are added.
    static std::optional<HtmlElement> tree(std::vector<TextLine>& lines,
                                           const std::vector<PageLink>& links,
                                           const Settings& settings,
                                           const std::atomic<unsigned char>* cancel = nullptr);

    /// Gives each span of `line` the URI of the first link, in list order, whose rectangle
    /// overlaps the span's (rectangles that only touch do not); takes any earlier link off.
    static void linkSpans(TextLine& line, const std::vector<PageLink>& links);
    /// "position:absolute; top:..px; left:..px; color:#RRGGBB; font:[italic ][bold ]..px
    /// family[; text-decoration:underline]".
    static std::string styleText(const TextSpan& span, float dpi);
    /// The top of the span's line box: where a browser's "line-height: normal" box must start
    /// for the text's baseline to fall on the PDF's (the glyph box's top when no baseline is
    /// known).
    static int boxTop(const TextSpan& span, int fontPixels);
    /// A font name as a CSS family: decoded from UTF-8 and kept to letters of any script,
    /// digits, spaces, hyphens and underscores; quoted where CSS would not read it as a name.
    static std::string fontFamily(const std::string& fontName);
    /// Whether a link target may go into a published page: http, https, mailto and ftp only.
    static bool publishableLink(std::string_view uri);
};

} // namespace veldar
