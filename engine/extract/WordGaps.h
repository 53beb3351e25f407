#pragma once

#include <vector>

namespace veldar {

/// Tells which gaps between the letters of a line are word spaces that the PDF leaves out
/// (text placed glyph by glyph, justified lines). A gap is a word space when it stands out
/// from the line's own letter spacing, the gaps between the letters around it, by a good
/// part of a space: letter-spaced headings and kerned words keep their letters together, and
/// a tightly set line still parts its words.
class WordGaps
{
public:
    /// The gap between two neighbouring letters, in pixels, and the font size of the two
    /// (the larger) in pixels. `letters` is false for a gap next to a space of the text
    /// itself: it counts neither as a word gap nor for the letter spacing.
    struct Gap
    {
        float width;
        float em;
        bool letters = true;
    };

    /// For each of `gaps` (in line order), whether it is a word space.
    static std::vector<bool> spaces(const std::vector<Gap>& gaps);
};

} // namespace veldar
