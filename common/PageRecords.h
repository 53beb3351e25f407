#pragma once

#include "common/EncodedPicture.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veldar {

/// A rectangle in integer pixels at the resolution of the page's extraction; y grows down.
struct PixelRect
{
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const PixelRect&) const = default;
};

/// The union of two rectangles.
PixelRect unite(const PixelRect& a, const PixelRect& b);

/// State of a span after duplicate resolution.
enum SpanState : int32_t
{
    SpanNormal = 0,
    SpanRemoved = 1,    ///< a duplicate, removed
    SpanOverlapped = 2, ///< overlapped by another span, kept
};

/// One run of text in one style.
struct TextSpan
{
    PixelRect rect;
    /// UTF-16 text, one unit per character; characters beyond the 16-bit range take two
    /// units (a surrogate pair), each with the character's box.
    std::u16string text;
    std::vector<PixelRect> charBoxes; ///< one per unit of `text`
    std::string fontName;             ///< family after mapping, at most 31 bytes
    float size = 0;                   ///< points
    uint8_t bold = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t red = 0, green = 0, blue = 0;
    uint8_t hasLink = 0;
    /// 1 when the text belongs to right-to-left writing (numbers and words of other scripts
    /// inside it included); `text` is then in logical (reading) order, so the characters'
    /// boxes run from right to left.
    uint8_t rtl = 0;
    std::string linkTarget; ///< URI of the link covering the span (HTML only)
    int32_t state = SpanNormal;
    /// Pixels: where the first character's baseline lies (its box depends on its font's
    /// ascent, which another font showing the text does not share).
    int32_t baseline = 0;

    int length() const { return static_cast<int>(text.size()); }
};

/// Whether a span is a lone bullet glyph of a Wingdings font (131 or 132), which the document
/// builders leave out of running text: readers have no Wingdings and show a stray letter.
bool isWingdingsBullet(const TextSpan& span);

/// One line of text: spans in reading order.
struct TextLine
{
    PixelRect rect; ///< union of the spans
    std::vector<TextSpan> spans;
    int32_t kind =
        0; ///< 0 from the PDF text; OCR lines set their own (1 is left out of overlap resolution)
    /// 1 when the line's base direction is right to left (its spans are in reading order).
    uint8_t rtl = 0;
    /// 1 for a column of vertical writing: its characters run top to bottom.
    uint8_t vertical = 0;

    /// Recomputes `rect` from the spans.
    void rebound();
};

/// Picture region types.
enum PictureType : int32_t
{
    PictureTextBlock = 3, ///< a filled shape with its outline, or a block of text
    PictureDrawing = 4,   ///< vector drawing
    PictureImage = 5,     ///< embedded image
};

/// One picture area of a page.
struct PictureRegion
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; ///< points
    int32_t type = PictureDrawing;
    std::vector<int> items; ///< indices into the page's display list, in drawing order
    /// Text of a text block (relative to the region's pixel top-left for blocks made from the
    /// page's text), or words recognised in the picture. Null when the region has none.
    std::unique_ptr<std::vector<TextLine>> textLines;
    PixelRect rect; ///< pixels at the extraction's resolution
    /// The region rendered on its own; empty for text blocks and once a builder has it.
    EncodedPicture picture;
    uint8_t ocrCandidate = 0;

    float widthPoints() const { return x1 - x0; }
    float heightPoints() const { return y1 - y0; }
};

/// One table cell found from ruling lines and boxes.
struct RuledCell
{
    int32_t top = 0, left = 0, bottom = 0,
            right = 0;                     ///< pixels, vertical values with the page offset
    int32_t borderWidth[4] = {0, 0, 0, 0}; ///< top, right, bottom, left
    uint32_t borderColor[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}; ///< ARGB
    uint32_t fillColor = 0xFFFFFFFF; ///< ARGB; opaque white when no box fills the cell
};

/// Packs channels in 0–1 as alpha × 2^24 + red × 2^16 + green × 2^8 + blue.
uint32_t packArgb(float r, float g, float b, float a);
/// A channel in 0–1 as a byte: trunc(c × 255 + 0.5).
uint8_t channelByte(float c);

} // namespace veldar
