#pragma once

#include "common/LayoutRecords.h"
#include "common/PageRecords.h"

#include <optional>
#include <vector>

namespace veldar {

class COOXDocument;
struct CFrameInfo;
struct CTextAttrInfo;

/// Turns text lines into the paragraphs of one frame, placed exactly: every paragraph gets an
/// exact line height that reaches down to its text's bottom, vertical gaps become spacer
/// paragraphs, and horizontal gaps become pieces of TABs measured against the 24-twip default
/// tab stop.
///
/// One builder serves one AddTextFlow or AddTextBlock call; its state (the cursor below the
/// last paragraph, the paragraph being built) is that call's.
class TextFlowBuilder
{
public:
    /// `minLineHeight`: the smallest paragraph height the target shows well (twips).
    TextFlowBuilder(COOXDocument& document, CFrameInfo& frame, int defaultAttr,
                    float minLineHeight);

    /// Starts at `top` (twips in the frame) with no paragraph open.
    void reset(float top);
    /// Adds the text entries of `refs` in order: entries of one grid row form one paragraph.
    /// Spans are measured at `resolution` dots per inch.
    void addLines(const std::vector<TextLine>& lines, const std::vector<GridCell>& refs,
                  float resolution);
    /// Adds an empty paragraph from the cursor down to `bottom` (twips) when that is more
    /// than `minGap` twips.
    void fillTo(float bottom, float minGap);

    /// Adds one span to the paragraph (opening it when due), placed at `left` (pixels; see
    /// placedLeft). False without an open paragraph.
    bool addRun(const TextSpan& span, float resolution, bool firstRunOfLine, int left);
    /// Where span `j` of a line is placed: its left edge, or for the first span of a group of
    /// right-to-left spans, the leftmost edge of the group.
    static int placedLeft(const std::vector<TextSpan>& spans, size_t j);
    /// Closes the paragraph: a spacer paragraph first when it starts at least the minimum
    /// height below the cursor, then the paragraph itself with its exact height.
    void endLine();

    float cursorY() const { return cursorY_; }

    /// Word gaps get the width they have on the page (character spacing on the spaces), so a
    /// justified line ends where the page's does. For readers that honour character spacing
    /// on single runs and set each line apart (slides).
    void setPageWordGaps(bool on) { pageWordGaps_ = on; }

private:
    void appendSpacer(double height);
    /// With page word gaps: the gap from the line's last run to `span` (at `start`, pixels) as
    /// a space of the page's width, when it is a word gap between runs that hold no space
    /// there. False when it is not (TABs place the span then).
    /// `spaceEm`: the reader's space, a share of the size.
    bool addWordGap(const TextSpan& span, int32_t attr, float spaceEm, int start, float resolution);
    /// Adds the span's text as one piece or, given the reader's space (`spaceEm`), as words
    /// whose letters are spaced to the page's widths and each word gap that the reader's
    /// spaces would not fill as on the page as a piece with character spacing.
    void addTextPieces(const TextSpan& span, const CTextAttrInfo& look, int32_t attr,
                       std::optional<float> spaceEm, float resolution);

    COOXDocument& document_;
    CFrameInfo& frame_;
    int defaultAttr_;
    float minLineHeight_;
    float cursorY_ = 0;       ///< twips: bottom of the last paragraph
    float lastRunEndX_ = 0;   ///< pixels: right edge of the paragraph's last run
    bool lastRunRtl_ = false; ///< the last run reads right to left
    /// Points by which the reader's text ends right of the page's after the last run (with page
    /// word gaps).
    double drift_ = 0;
    bool newParagraph_ = false;
    bool pageWordGaps_ = false;
    float paraTop_ = 0;    ///< twips
    float paraBottom_ = 0; ///< twips
};

/// Horizontal width that one TAB character stands for, in points (the 24-twip default tab
/// stop, as measured on the page).
inline constexpr double kPointsPerTab = 1.1995967626571655;

} // namespace veldar
