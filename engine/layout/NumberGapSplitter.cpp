#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/LineAdjustments.h"

#include <QChar>

#include <algorithm>

namespace veldar {

namespace {

// Numbers of a table's row stand this share of the font size apart or more; the words of a
// line, and the groups of one number ("1 234"), stand closer.
constexpr float kApart = 0.8f;

bool numberCharacter(char16_t c)
{
    return QChar::isDigit(c) || c == u'.' || c == u',' || c == u'%' || c == u'-' || c == u'+' ||
           c == u'(' || c == u')' || c == 0x2212;
}

// A place in a line: span and character.
struct At
{
    size_t span, index;
};

// Whether the word ending (`backwards`) or starting at `from` is a number: its characters
// up to the next space are number characters, one of them a digit.
bool numberWord(const TextLine& line, At from, bool backwards)
{
    bool digit = false;
    size_t s = from.span;
    long i = static_cast<long>(from.index);
    while (true) {
        const std::u16string& text = line.spans[s].text;
        if (i < 0 || i >= static_cast<long>(text.size())) {
            if (backwards ? s == 0 : s + 1 == line.spans.size()) break;
            s = backwards ? s - 1 : s + 1;
            i = backwards ? static_cast<long>(line.spans[s].text.size()) - 1 : 0;
            continue;
        }
        const char16_t c = text[static_cast<size_t>(i)];
        if (c == u' ' || c == 0xA0) break;
        if (!numberCharacter(c)) return false;
        digit = digit || QChar::isDigit(c);
        i += backwards ? -1 : 1;
    }
    return digit;
}

// The first place where two numbers stand apart in `line`, from which the second part
// begins; none when there is no such place.
bool findNumberGap(const TextLine& line, float dpi, At& cut)
{
    bool have = false;
    At last{};
    int reach = 0;
    for (size_t s = 0; s < line.spans.size(); ++s) {
        const TextSpan& span = line.spans[s];
        if (span.charBoxes.size() != span.text.size()) return false;
        const float em = span.size * dpi / 72.0f;
        for (size_t i = 0; i < span.text.size(); ++i) {
            const char16_t c = span.text[i];
            if (c == u' ' || c == 0xA0) continue;
            const PixelRect& box = span.charBoxes[i];
            if (have && em > 0 && box.left - reach >= kApart * em && numberWord(line, last, true) &&
                numberWord(line, {s, i}, false)) {
                cut = {s, i};
                return true;
            }
            have = true;
            last = {s, i};
            reach = std::max(reach, box.right);
        }
    }
    return false;
}

// Moves the part of line `i` from `cut` on into a line of its own, right after it.
void splitAt(std::vector<TextLine>& lines, size_t i, const At& cut)
{
    TextLine second;
    second.kind = lines[i].kind;
    auto& spans = lines[i].spans;
    TextSpan tail = spans[cut.span];
    const auto at = static_cast<std::ptrdiff_t>(cut.index);
    tail.text.erase(0, cut.index);
    tail.charBoxes.erase(tail.charBoxes.begin(), tail.charBoxes.begin() + at);
    second.spans.push_back(std::move(tail));
    second.spans.insert(
        second.spans.end(),
        std::make_move_iterator(spans.begin() + static_cast<std::ptrdiff_t>(cut.span) + 1),
        std::make_move_iterator(spans.end()));
    spans.resize(cut.span + 1);
    TextSpan& head = spans.back();
    head.text.resize(cut.index);
    head.charBoxes.resize(cut.index);
    // Spaces before the gap belong to neither number.
    while (!head.text.empty() && (head.text.back() == u' ' || head.text.back() == 0xA0)) {
        head.text.pop_back();
        head.charBoxes.pop_back();
    }
    if (head.text.empty()) spans.pop_back();
    for (TextSpan* span : {spans.empty() ? nullptr : &spans.back(), &second.spans.front()}) {
        if (!span) continue;
        PixelRect r = span->charBoxes.front();
        for (const PixelRect& b : span->charBoxes)
            r = {std::min(r.left, b.left), r.top, std::max(r.right, b.right), r.bottom};
        span->rect.left = r.left;
        span->rect.right = r.right;
    }
    lines[i].rebound();
    second.rebound();
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(second));
}

} // namespace

bool SplitLinesBetweenNumbers(std::vector<TextLine>& lines, float dpi,
                              const std::atomic<unsigned char>* cancel)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (cancelled(cancel)) return false;
        if (lines[i].vertical || lines[i].rtl) continue;
        At cut{};
        // The second part is line i + 1, looked at next.
        if (findNumberGap(lines[i], dpi, cut)) splitAt(lines, i, cut);
    }
    return !cancelled(cancel);
}

} // namespace veldar
