#include "engine/extract/TextLineBuilder.h"

#include "common/Units.h"

#include "engine/extract/BidiLineOrder.h"
#include "engine/extract/FontNameMapper.h"
#include "engine/extract/WordGaps.h"

#include <QChar>

#include <algorithm>
#include <climits>
#include <cmath>

namespace veldar {

namespace {

// A character that starts before the previous one ends is a second impression of it (fake
// bold, shadows) when it overlaps by more than this share of its own width.
constexpr float kOverlapShare = 0.7f;
// MuPDF joins text raised or lowered by this share of the font size (or more) onto the line it
// touches; a reader sees two lines (a word set on a step), not one word.
constexpr float kBaselineJump = 0.5f;
// How far above and below its baseline an upright character's box may reach, as shares of
// the size. MuPDF takes the box from the font's ascent and descent, which some fonts give
// far too large (a CJK Type 1 font: 1.7 and 1.1); such a box overlaps the lines around it and
// sinks the text in the line a reader sets for it. Real faces stay within these.
constexpr float kMostAscent = 1.1f;
constexpr float kMostDescent = 0.4f;

using units::roundPixel;

// The character's box, its height kept within reach of its baseline when it stands upright.
fz_rect boxOf(const fz_stext_char* ch)
{
    fz_rect r = fz_rect_from_quad(ch->quad);
    const fz_quad& q = ch->quad;
    const bool upright =
        q.ul.y == q.ur.y && q.ll.y == q.lr.y && q.ul.x == q.ll.x && q.ul.y < q.ll.y;
    if (upright && ch->size > 0) {
        r.y0 = std::max(r.y0, ch->origin.y - kMostAscent * ch->size);
        r.y1 = std::min(r.y1, ch->origin.y + kMostDescent * ch->size);
        if (r.y1 <= r.y0) r = fz_rect_from_quad(ch->quad);
    }
    return r;
}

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

// A space, or a row of spaces of one style, whose style the character after it (before
// `end`) does not share.
bool loneSpace(const fz_stext_char* ch, const fz_stext_char* end)
{
    if (ch->c != ' ') return false;
    const fz_stext_char* after = ch->next;
    while (after != end && after->c == ' ' && sameStyle(after, ch))
        after = after->next;
    return after == end || !sameStyle(ch, after);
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
            const fz_stext_char* segment = l->first_char;
            while (segment) {
                const fz_stext_char* next = nextBaseline(segment, l->wmode != 0);
                buildLine(segment, next, l->wmode != 0, lines, largest);
                segment = next;
            }
        }
    }
    return largest;
}

void TextLineBuilder::buildLine(const fz_stext_char* first, const fz_stext_char* end, bool vertical,
                                std::vector<TextLine>& lines, float& largest)
{
    TextLine line;
    line.vertical = vertical;
    std::vector<SpanFont> fonts; // per span
    const fz_stext_char* start = first;
    while (start != end) {
        const fz_stext_char* stop = start->next;
        // A space set in another font (common between words of another script) stays with
        // the run it follows when it would make a run of its own: as such it would be dropped
        // as blank and glue the words.
        while (stop != end && (sameStyle(start, stop) || loneSpace(stop, end)))
            stop = stop->next;
        const size_t before = line.spans.size();
        buildSpan(start, stop, line, largest);
        if (line.spans.size() > before) fonts.push_back({hasSpace(start->font), start->size});
        start = stop;
    }
    if (line.spans.empty()) return;
    if (!line.vertical) {
        separateWords(line, fonts);
        ToLogicalOrder(line);
    }
    line.rebound();
    line.kind = 0;
    lines.push_back(std::move(line));
}

bool TextLineBuilder::hasSpace(fz_font* font)
{
    if (!font) return false;
    const auto found = spaceGlyphs_.find(font);
    if (found != spaceGlyphs_.end()) return found->second;
    return spaceGlyphs_[font] = fz_encode_character(ctx_, font, ' ') > 0;
}

void TextLineBuilder::separateWords(TextLine& line, const std::vector<SpanFont>& fonts)
{
    // The line's letters left to right, and the gap before each but the first. Only fonts with
    // a space glyph leave word spaces out: TeX's fonts have none, and their math italic leaves
    // wide gaps inside words.
    struct Letter
    {
        size_t span, index;
    };
    std::vector<Letter> letters;
    std::vector<WordGaps::Gap> gaps;
    int reach = INT_MIN; // the right edge of the letters so far
    bool afterSpace = true;
    for (size_t s = 0; s < line.spans.size(); ++s) {
        const TextSpan& span = line.spans[s];
        if (span.charBoxes.size() != span.text.size()) return;
        for (size_t i = 0; i < span.text.size(); ++i) {
            const char16_t c = span.text[i];
            if (QChar::isLowSurrogate(c) || isMark(c)) continue;
            if (c == u' ' || !fonts[s].spaced || isRightToLeft(c)) {
                afterSpace = true;
                continue;
            }
            const PixelRect& box = span.charBoxes[i];
            if (!letters.empty()) {
                const Letter& last = letters.back();
                const float em = std::max(fonts[last.span].em, fonts[s].em);
                gaps.push_back({static_cast<float>(box.left - reach), em, !afterSpace});
            }
            letters.push_back({s, i});
            reach = letters.size() == 1 ? box.right : std::max(reach, box.right);
            afterSpace = false;
        }
    }
    const std::vector<bool> spaces = WordGaps::spaces(gaps);
    // From the end, so that the places still to fill keep their indices.
    for (size_t g = gaps.size(); g-- > 0;) {
        if (!spaces[g]) continue;
        const Letter& before = letters[g];
        const Letter& after = letters[g + 1];
        TextSpan& span = line.spans[before.span];
        const PixelRect& from = span.charBoxes[before.index];
        const PixelRect& to = line.spans[after.span].charBoxes[after.index];
        const PixelRect gap{from.right, from.top, std::max(from.right, to.left), from.bottom};
        // Between two runs the space ends the first; inside a run it goes before the letter.
        const size_t at = before.span == after.span ? after.index : span.text.size();
        span.text.insert(span.text.begin() + static_cast<std::ptrdiff_t>(at), u' ');
        span.charBoxes.insert(span.charBoxes.begin() + static_cast<std::ptrdiff_t>(at), gap);
    }
}

const fz_stext_char* TextLineBuilder::nextBaseline(const fz_stext_char* first, bool vertical)
{
    if (vertical) return nullptr;
    for (const fz_stext_char* ch = first; ch->next; ch = ch->next) {
        const fz_stext_char* after = ch->next;
        if (std::fabs(after->origin.y - ch->origin.y) >=
            kBaselineJump * std::max(ch->size, after->size))
            return after;
    }
    return nullptr;
}

void TextLineBuilder::buildSpan(const fz_stext_char* first, const fz_stext_char* end,
                                TextLine& line, float& largest)
{
    const int offset = settings_.verticalOffset;
    TextSpan span;
    // Along the writing direction: left to right in a row, top to bottom in a column.
    const bool down = line.vertical;
    int prev = 0;
    int lastFrom = 0, lastTo = 0; // the last kept character, along the writing direction
    int lastC = -1;
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    bool onlySpaces = true;
    for (const fz_stext_char* ch = first; ch != end; ch = ch->next) {
        const fz_rect r = boxOf(ch);
        const PixelRect box{roundPixel(r.x0), roundPixel(r.y0) + offset, roundPixel(r.x1),
                            roundPixel(r.y1) + offset};
        const int from = down ? box.top : box.left;
        const int to = down ? box.bottom : box.right;
        if (isRightToLeft(static_cast<char32_t>(ch->c))) {
            // Right-to-left text may be drawn leftwards, its vowel signs and ligatures set
            // over letters: only a second impression of the character before it is dropped,
            // and the run's right edge stays where it was.
            const int overlap = std::min(to, lastTo) - std::max(from, lastFrom);
            if (ch->c == lastC && overlap > (to - from) * kOverlapShare) continue;
            lastC = ch->c;
            lastFrom = from;
            lastTo = to;
            prev = std::max(prev, to);
        } else if (!isMark(ch->c)) {
            if (to < prev) continue;
            if (from < prev && (to - from) * kOverlapShare < prev - from) continue;
            prev = to;
            lastFrom = from;
            lastTo = to;
            lastC = ch->c;
        }
        appendUnits(span.text, span.charBoxes, ch->c, box);
        // A space of another font joined the run only to part words; the run's place on the
        // page stays that of its own characters.
        if (ch->c == ' ' && !sameStyle(first, ch)) continue;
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
    const MappedFont font =
        fonts_.map(pdfName ? pdfName : "", cancel_, settings_.installedFamilies);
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
            // The descriptor's italic flag and angle are often copied from another face; a
            // font named after an upright face slants only when its program says so.
            if (found->second.italic && !FontNameMapper::namesUprightFace(pdfName)) span.italic = 1;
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
