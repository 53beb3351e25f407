#include "engine/extract/BidiLineOrder.h"

#include <QString>

#include <fribidi.h>

#include <numeric>

namespace veldar {

namespace {

// One character of the line with where it came from.
struct Glyph
{
    char32_t c;
    size_t span;
    PixelRect box;
};

std::vector<Glyph> glyphsOf(const TextLine& line)
{
    std::vector<Glyph> out;
    for (size_t s = 0; s < line.spans.size(); ++s) {
        const TextSpan& span = line.spans[s];
        for (size_t i = 0; i < span.text.size(); ++i) {
            char32_t c = span.text[i];
            if (QChar::isHighSurrogate(c) && i + 1 < span.text.size() &&
                QChar::isLowSurrogate(span.text[i + 1])) {
                c = QChar::surrogateToUcs4(span.text[i], span.text[i + 1]);
                ++i;
            }
            out.push_back({c, s, i < span.charBoxes.size() ? span.charBoxes[i] : span.rect});
        }
    }
    return out;
}

// Arabic presentation forms (the shapes a PDF's glyph names often map to) stand for letters.
bool isPresentationForm(char32_t c)
{
    return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE);
}

void appendFolded(TextSpan& span, char32_t c, const PixelRect& box)
{
    QString units = QString::fromUcs4(&c, 1);
    if (isPresentationForm(c)) {
        units = units.normalized(QString::NormalizationForm_KC);
        // The isolated forms of the vowel signs fold to a space and the sign: the sign alone
        // belongs to the letter before it.
        if (units.size() > 1 && units[0] == u' ') units.remove(0, 1);
    }
    for (QChar unit : units) {
        span.text += static_cast<char16_t>(unit.unicode());
        span.charBoxes.push_back(box);
    }
}

TextSpan emptyCopy(const TextSpan& from)
{
    TextSpan span = from;
    span.text.clear();
    span.charBoxes.clear();
    return span;
}

void bound(TextSpan& span)
{
    PixelRect r = span.charBoxes.front();
    for (const PixelRect& b : span.charBoxes)
        r = unite(r, b);
    span.rect.left = r.left;
    span.rect.right = r.right;
}

// Whether `unit` may start a right-to-left character: Hebrew to Arabic Extended, the
// presentation forms, and the supplementary planes' right-to-left blocks (surrogates).
bool mayBeRightToLeft(char16_t unit)
{
    return (unit >= 0x0590 && unit <= 0x08FF) || (unit >= 0xFB1D && unit <= 0xFDFF) ||
           (unit >= 0xFE70 && unit <= 0xFEFF) || unit == 0xD802 || unit == 0xD803 ||
           unit == 0xD83A || unit == 0xD83B;
}

} // namespace

bool isRightToLeft(char32_t c)
{
    const FriBidiCharType type = fribidi_get_bidi_type(c);
    return FRIBIDI_IS_STRONG(type) && FRIBIDI_IS_RTL(type);
}

bool ToLogicalOrder(TextLine& line)
{
    // Most lines hold no such character: a look at the units spares them the work below.
    bool candidate = false;
    for (const TextSpan& span : line.spans)
        for (char16_t unit : span.text)
            candidate = candidate || mayBeRightToLeft(unit);
    if (!candidate) return false;
    const std::vector<Glyph> glyphs = glyphsOf(line);
    bool any = false;
    for (const Glyph& g : glyphs)
        any = any || isRightToLeft(g.c);
    if (!any) return false;

    const auto len = static_cast<FriBidiStrIndex>(glyphs.size());
    std::vector<FriBidiChar> str(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i)
        str[i] = glyphs[i].c;
    std::vector<FriBidiCharType> types(glyphs.size());
    std::vector<FriBidiBracketType> brackets(glyphs.size());
    std::vector<FriBidiLevel> levels(glyphs.size());
    std::vector<FriBidiStrIndex> map(glyphs.size());
    std::iota(map.begin(), map.end(), 0);
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    // The page's order is read as if it were logical: turning the right-to-left runs round
    // again gives the order they were written in.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base,
                                             levels.data()))
        return false;
    fribidi_shape_mirroring(levels.data(), len, str.data());
    if (!fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, types.data(), len, 0, base, levels.data(),
                              str.data(), map.data()))
        return false;

    std::vector<TextSpan> spans;
    size_t lastSpan = SIZE_MAX;
    bool lastRtl = false;
    for (FriBidiStrIndex i = 0; i < len; ++i) {
        const Glyph& g = glyphs[static_cast<size_t>(map[i])];
        // Part of the right-to-left text: the whole of a right-to-left line, or any level
        // above the base in a left-to-right one (numbers inside Arabic sit a level higher).
        const bool rtl = FRIBIDI_IS_RTL(base) || levels[static_cast<size_t>(map[i])] > 0;
        // A space stays with the span before it: a span of its own would be dropped as
        // blank and glue two words together.
        const bool space = str[i] == ' ' && !spans.empty();
        if (!space && (g.span != lastSpan || rtl != lastRtl)) {
            spans.push_back(emptyCopy(line.spans[g.span]));
            spans.back().rtl = rtl;
            lastSpan = g.span;
            lastRtl = rtl;
        }
        appendFolded(spans.back(), str[i], g.box);
    }
    for (TextSpan& span : spans)
        bound(span);
    line.spans = std::move(spans);
    line.rtl = FRIBIDI_IS_RTL(base);
    return true;
}

} // namespace veldar
