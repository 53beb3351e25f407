#include "engine/extract/BidiLineOrder.h"

#include <QString>

#include <fribidi.h>

#include <algorithm>
#include <climits>
#include <cstdint>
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

// A combining mark: it sits on a letter and belongs after it whatever the direction. The
// presentation forms of the Arabic vowel signs (alone or on a shadda) are marks too.
bool isMark(char32_t c)
{
    if (fribidi_get_bidi_type(c) == FRIBIDI_TYPE_NSM) return true;
    if (!isPresentationForm(c)) return false;
    const QString folded = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC);
    return folded.size() > 1 && folded[0] == u' ';
}

// A letter with the marks drawn on it, by index into the line's glyphs. A glyph that stands
// for several letters (a lam-alef ligature mapped to lam and alef) gives its first letter the
// glyph's box and the others none: they follow the first in the order they were written.
struct Cluster
{
    size_t base;
    std::vector<size_t> marks;
    std::vector<size_t> more{}; ///< further letters of the base's glyph
};

// Whether glyph `i` is a further letter of the glyph before it: without width of its own,
// where that one stands, in the same run.
bool sharesGlyphBefore(const std::vector<Glyph>& glyphs, size_t i)
{
    if (i == 0 || glyphs[i].box.right > glyphs[i].box.left || glyphs[i].span != glyphs[i - 1].span)
        return false;
    const PixelRect& before = glyphs[i - 1].box;
    return glyphs[i].box.left >= before.left && glyphs[i].box.left <= before.right;
}

int middle(const PixelRect& r)
{
    return (r.left + r.right) / 2;
}

int overlap(const PixelRect& a, const PixelRect& b)
{
    return std::min(a.right, b.right) - std::max(a.left, b.left);
}

// The line's letters in the order they stand on the page, left to right, each with the marks
// that lie over it. A page may draw the letters of a word in any order (a ligature's part
// last, say), so the drawing order says nothing; without a box for every letter (the line
// was not measured) it is all there is. Marks often have no width of their own.
std::vector<Cluster> clustersInPageOrder(const std::vector<Glyph>& glyphs)
{
    // The first glyph of each run of letters of one glyph.
    std::vector<size_t> head(glyphs.size());
    std::iota(head.begin(), head.end(), 0);
    for (size_t i = 0; i < glyphs.size(); ++i)
        if (!isMark(glyphs[i].c) && sharesGlyphBefore(glyphs, i)) head[i] = head[i - 1];
    bool measured = true;
    for (size_t i = 0; i < glyphs.size(); ++i)
        measured = measured && (glyphs[i].box.right > glyphs[i].box.left || isMark(glyphs[i].c) ||
                                head[i] != i);
    std::vector<size_t> order;
    for (size_t i = 0; i < glyphs.size(); ++i)
        if (head[i] == i) order.push_back(i);
    if (measured)
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return middle(glyphs[a].box) < middle(glyphs[b].box);
        });
    std::vector<Cluster> clusters;
    std::vector<size_t> marks;
    for (size_t i : order) {
        if (measured && isMark(glyphs[i].c))
            marks.push_back(i);
        else
            clusters.push_back({i, {}});
    }
    for (size_t mark : marks) {
        // The letter it lies over most, else the nearest; on a tie the one to the left, as a
        // sign without width is drawn where its letter ends.
        size_t best = SIZE_MAX;
        int bestOverlap = INT_MIN;
        for (size_t k = 0; k < clusters.size(); ++k) {
            if (glyphs[clusters[k].base].c == U' ') continue;
            const int o = overlap(glyphs[clusters[k].base].box, glyphs[mark].box);
            if (o > bestOverlap) {
                bestOverlap = o;
                best = k;
            }
        }
        if (best == SIZE_MAX)
            clusters.push_back({mark, {}});
        else
            clusters[best].marks.push_back(mark);
    }
    // Marks in the order they were drawn, which is the order they were written in.
    for (Cluster& c : clusters)
        std::sort(c.marks.begin(), c.marks.end());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (head[i] == i) continue;
        for (Cluster& c : clusters)
            if (c.base == head[i]) c.more.push_back(i);
    }
    return clusters;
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

    // The bidirectional algorithm runs over the letters alone; each takes its marks with it.
    const std::vector<Cluster> clusters = clustersInPageOrder(glyphs);
    const auto len = static_cast<FriBidiStrIndex>(clusters.size());
    std::vector<FriBidiChar> str(clusters.size());
    for (size_t i = 0; i < clusters.size(); ++i)
        str[i] = glyphs[clusters[i].base].c;
    std::vector<FriBidiCharType> types(clusters.size());
    std::vector<FriBidiBracketType> brackets(clusters.size());
    std::vector<FriBidiLevel> levels(clusters.size());
    std::vector<FriBidiStrIndex> map(clusters.size());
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
    // Marks that came without boxes stand in the string themselves and must keep to their
    // letters; the others travel with their clusters already.
    if (!fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, types.data(), len, 0, base, levels.data(),
                              str.data(), map.data()))
        return false;

    std::vector<TextSpan> spans;
    size_t lastSpan = SIZE_MAX;
    bool lastRtl = false;
    for (FriBidiStrIndex i = 0; i < len; ++i) {
        const Cluster& cluster = clusters[static_cast<size_t>(map[i])];
        const Glyph& g = glyphs[cluster.base];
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
        for (size_t letter : cluster.more)
            appendFolded(spans.back(), glyphs[letter].c, glyphs[letter].box);
        for (size_t mark : cluster.marks)
            appendFolded(spans.back(), glyphs[mark].c, glyphs[mark].box);
    }
    for (TextSpan& span : spans)
        bound(span);
    line.spans = std::move(spans);
    line.rtl = FRIBIDI_IS_RTL(base);
    return true;
}

} // namespace veldar
