#pragma once

#include "common/PageRecords.h"

#include <vector>

namespace veldar {

class MarkedDisplayList;

/// Finds the thin rectangles and single strokes drawn under text spans in the text's own
/// colour and along them, sets the spans' underline flag and marks the drawings as taken, so
/// the page background no longer shows them.
class UnderlineDetector
{
public:
    /// `largestFontSize` is the page's largest span size in whole points.
    UnderlineDetector(float dpi, float largestFontSize);

    void detect(MarkedDisplayList& list, std::vector<TextLine>& lines) const;

private:
    struct Candidate
    {
        int item;
        float heightPoints;
        PixelRect rect;
        uint8_t rgb[3];
    };
    std::vector<Candidate> candidates(MarkedDisplayList& list) const;
    bool underlines(const Candidate& c, const TextSpan& span) const;
    /// Whether the spans over `c` cover it but for gaps of about a word space.
    bool coveredBy(const Candidate& c, std::vector<TextSpan*>& spans) const;

    float dpi_;
    float largestFontSize_;
};

} // namespace veldar
