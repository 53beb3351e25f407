#include "engine/extract/TextLineBuilder.h"

#include "common/Units.h"

#include "engine/extract/BidiLineOrder.h"
#include "engine/extract/FontNameMapper.h"

#include <QChar>

#include <algorithm>
#include <climits>
#include <cmath>

namespace veldar {

namespace {

// A character that starts before the previous one ends is a second impression of it (fake
// bold, shadows) when it overlaps by more than this share of its own width.
constexpr float kOverlapShare = 0.7f;

using units::roundPixel;

// Combining marks sit on their base character by design: they are never a second impression.
bool isMark(int c)
{
    const QChar::Category category = QChar::category(static_cast<char32_t>(c));
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

bool sameStyle(const fz_stext_char* a, const fz_stext_char* b)
{
    return a->font == b->font && a->size == b->size && a->color == b->color;
}

void appendUnits(std::u16string& text, std::vector<PixelRect>& boxes, int c, const PixelRect& box)
{
    if (c < 0) c = 0xFFFD;
    if (c > 0xFFFF) {
        c -= 0x10000;
        text += static_cast<char16_t>(0xD800 + (c >> 10));
        text += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        boxes.push_back(box);
        boxes.push_back(box);
    } else {
        text += static_cast<char16_t>(c);
        boxes.push_back(box);
    }
}

} // namespace

TextLineBuilder::TextLineBuilder(fz_context* ctx, FontNameMapper& fonts, Settings settings,
                                 const std::atomic<unsigned char>* cancel)
    : ctx_(ctx), fonts_(fonts), settings_(settings), cancel_(cancel)
{
}

float TextLineBuilder::build(fz_stext_page* page, std::vector<TextLine>& lines)
{
    float largest = 0;
    for (fz_stext_block* block = page->first_block; block; block = block->next) {
        if (block->type != FZ_STEXT_BLOCK_TEXT) continue;
        for (fz_stext_line* l = block->u.t.first_line; l; l = l->next) {
            if (cancel_ && cancel_->load(std::memory_order_relaxed)) return largest;
            TextLine line;
            line.vertical = l->wmode != 0;
            const fz_stext_char* start = l->first_char;
            while (start) {
                const fz_stext_char* end = start->next;
                // A space set in another font (common between words of another script)
                // stays with the run it follows: on its own it would be dropped as blank and
                // glue the words together.
                while (end && (sameStyle(start, end) || end->c == ' '))
                    end = end->next;
                buildSpan(start, end, line, largest);
                start = end;
            }
            if (line.spans.empty()) continue;
            if (!line.vertical) ToLogicalOrder(line);
            line.rebound();
            line.kind = 0;
            lines.push_back(std::move(line));
        }
    }
    return largest;
}

void TextLineBuilder::buildSpan(const fz_stext_char* first, const fz_stext_char* end,
                                TextLine& line, float& largest)
{
    const int offset = settings_.verticalOffset;
    TextSpan span;
    // Along the writing direction: left to right in a row, top to bottom in a column.
    const bool down = line.vertical;
    int prev = 0;
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    bool onlySpaces = true;
    for (const fz_stext_char* ch = first; ch != end; ch = ch->next) {
        const fz_rect r = fz_rect_from_quad(ch->quad);
        const PixelRect box{roundPixel(r.x0), roundPixel(r.y0) + offset, roundPixel(r.x1),
                            roundPixel(r.y1) + offset};
        const int from = down ? box.top : box.left;
        const int to = down ? box.bottom : box.right;
        if (!isMark(ch->c)) {
            if (to < prev) continue;
            if (from < prev && (to - from) * kOverlapShare < prev - from) continue;
            prev = to;
        }
        appendUnits(span.text, span.charBoxes, ch->c, box);
        left = std::min(left, box.left);
        right = std::max(right, box.right);
        if (ch->c != ' ') {
            onlySpaces = false;
            top = std::min(top, box.top);
            bottom = std::max(bottom, box.bottom);
        }
    }
    if (span.text.empty() || onlySpaces) return;
    span.rect = {left, top, right, bottom};
    span.baseline = roundPixel(first->origin.y) + offset;

    const char* pdfName = first->font ? fz_font_name(ctx_, first->font) : "";
    const MappedFont font = fonts_.map(pdfName ? pdfName : "", cancel_);
    span.fontName = font.family;
    span.bold = font.bold;
    span.italic = font.italic;
    // The font program's own style and synthetic styles count as well as the name does.
    if (const fz_font_flags_t* flags = fz_font_flags(first->font)) {
        if (flags->fake_bold || flags->is_bold) span.bold = 1;
        if (flags->fake_italic || flags->is_italic) span.italic = 1;
    }
    if (settings_.descriptorStyles && pdfName) {
        const auto found = settings_.descriptorStyles->find(pdfName);
        if (found != settings_.descriptorStyles->end()) {
            if (found->second.bold) span.bold = 1;
            if (found->second.italic) span.italic = 1;
        }
    }

    span.size = first->size * 72.0f / settings_.dpi;
    if (settings_.wholeSizes) span.size = std::trunc(span.size);
    largest = std::max(largest, std::trunc(span.size));

    const int rgb = first->color;
    span.red = static_cast<uint8_t>((rgb >> 16) & 0xFF);
    span.green = static_cast<uint8_t>((rgb >> 8) & 0xFF);
    span.blue = static_cast<uint8_t>(rgb & 0xFF);
    line.spans.push_back(std::move(span));
}

} // namespace veldar
