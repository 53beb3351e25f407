/*
 * Hands a page's invisible text layer to the OCR candidates it covers. A shared loop walks the
 * pictures in order and moves each candidate's covered lines out of the layer. It drops them when
 * forced; otherwise it clears the candidate, sets the lines' font and passes them to a callback.
 * One callback makes the picture a text block with lines relative to its corner and erases those
 * words from its file; the other appends the lines to the page's text.
 */
#include "engine/assembly/InvisibleText.h"

#include "engine/assembly/WordEraser.h"
#include "engine/layout/LayoutGeometry.h"

#include <algorithm>
#include <memory>

namespace veldar {

namespace {

bool inside(const TextLine& line, const PixelRect& rect)
{
    // Only the line's middle counts, right and bottom edges excluded; a line from 10 to 31 has its
    // middle at 20 by integer division.
    const int x = (line.rect.left + line.rect.right) / 2;
    const int y = (line.rect.top + line.rect.bottom) / 2;
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Moves the lines of `layer` that stand in `rect` out of it, in their order.
std::vector<TextLine> takeInside(std::vector<TextLine>& layer, const PixelRect& rect)
{
    std::vector<TextLine> taken;
    // stable_partition keeps both groups in order, so the taken lines keep the layer's order and
    // the rest stay in place.
    const auto rest = std::stable_partition(layer.begin(), layer.end(), [&](const TextLine& l) {
        return !inside(l, rect);
    });
    taken.assign(std::make_move_iterator(rest), std::make_move_iterator(layer.end()));
    layer.erase(rest, layer.end());
    return taken;
}

void setFont(std::vector<TextLine>& lines, const std::string& fontName)
{
    for (TextLine& line : lines)
        for (TextSpan& span : line.spans)
            span.fontName = fontName;
}

// Each OCR candidate with the layer's lines inside it, in picture order.
template <typename Use>
void eachCovered(std::vector<TextLine>& layer, std::vector<PictureRegion>& pictures, bool force,
                 const std::string& fontName, Use use)
{
    for (PictureRegion& picture : pictures) {
        // Once the layer is empty, no later picture can be covered.
        if (layer.empty()) return;
        if (!picture.ocrCandidate || picture.type == PictureTextBlock) continue;
        std::vector<TextLine> lines = takeInside(layer, picture.rect);
        // Forced lines are already out of the layer, so they are simply dropped and the picture
        // stays a candidate.
        if (lines.empty() || force) continue;
        picture.ocrCandidate = 0;
        setFont(lines, fontName);
        use(picture, lines);
    }
}

} // namespace

void InvisibleText::intoPictures(std::vector<TextLine>& layer,
                                 std::vector<PictureRegion>& pictures, bool force,
                                 const std::string& fontName)
{
    eachCovered(layer, pictures, force, fontName, [](PictureRegion& picture, std::vector<TextLine>& lines) {
        for (TextLine& line : lines)
            translateLine(line, -picture.rect.left, -picture.rect.top);
        picture.type = PictureTextBlock;
        picture.textLines = std::make_unique<std::vector<TextLine>>(std::move(lines));
        WordEraser::eraseFromPicture(picture);
    });
}

void InvisibleText::intoLines(std::vector<TextLine>& layer, std::vector<PictureRegion>& pictures,
                              bool force, const std::string& fontName,
                              std::vector<TextLine>& lines)
{
    eachCovered(layer, pictures, force, fontName, [&](PictureRegion&, std::vector<TextLine>& taken) {
        lines.insert(lines.end(), std::make_move_iterator(taken.begin()),
                     std::make_move_iterator(taken.end()));
    });
}

} // namespace veldar
