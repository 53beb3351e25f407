#include "office/converter/TextColumnBuilder.h"

#include "common/Units.h"

#include "layoutmodel/CFrameInfo.h"
#include "layoutmodel/COOXDocument.h"
#include "layoutmodel/CPageInfo.h"
#include "layoutmodel/flow/SpanAttributes.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <utility>

namespace veldar {

namespace {

// How much wider than its characters a box is, on each side (ems): room for the reader's face
// to be a little wider, never for two characters across.
constexpr float kSlackEms = 0.2f;
// A step down the column this much longer or shorter than the usual pitch starts a new
// stretch.
constexpr float kStepTolerance = 0.25f;

// One character of the column: where it is in its span and its box (pixels).
struct Place
{
    size_t span;
    size_t unit;
    PixelRect box;
};

// The brackets and dashes that vertical writing turns, as their vertical presentation forms:
// the column is set as horizontal lines of one character, which would show them lying down.
// Only the forms that CJK faces have long carried (not the comma and full stop of U+FE1x).
char16_t verticalForm(char16_t c)
{
    static constexpr std::array<std::pair<char16_t, char16_t>, 21> kForms{{
        {u'\u2013', u'\uFE32'}, {u'\u2014', u'\uFE31'}, {u'\u2025', u'\uFE30'},
        {u'\u3008', u'\uFE3F'}, {u'\u3009', u'\uFE40'}, {u'\u300A', u'\uFE3D'},
        {u'\u300B', u'\uFE3E'}, {u'\u300C', u'\uFE41'}, {u'\u300D', u'\uFE42'},
        {u'\u300E', u'\uFE43'}, {u'\u300F', u'\uFE44'}, {u'\u3010', u'\uFE3B'},
        {u'\u3011', u'\uFE3C'}, {u'\u3014', u'\uFE39'}, {u'\u3015', u'\uFE3A'},
        {u'\uFF08', u'\uFE35'}, {u'\uFF09', u'\uFE36'}, {u'\uFF3B', u'\uFE47'},
        {u'\uFF3D', u'\uFE48'}, {u'\uFF5B', u'\uFE37'}, {u'\uFF5D', u'\uFE38'},
    }};
    const auto* found = std::find_if(kForms.begin(), kForms.end(),
                                     [c](const auto& form) { return form.first == c; });
    return found != kForms.end() ? found->second : c;
}

std::vector<Place> placesOf(const TextLine& column)
{
    std::vector<Place> places;
    for (size_t s = 0; s < column.spans.size(); ++s) {
        const TextSpan& span = column.spans[s];
        for (size_t i = 0; i < span.text.size() && i < span.charBoxes.size(); ++i)
            if (span.text[i] != u' ' && !QChar::isLowSurrogate(span.text[i]))
                places.push_back({s, i, span.charBoxes[i]});
    }
    return places;
}

// The usual step from one character to the next (pixels): the median, so that the jumps
// between stretches do not count.
int pitchOf(const std::vector<Place>& places, int fallback)
{
    std::vector<int> steps;
    for (size_t k = 1; k < places.size(); ++k)
        if (places[k].box.top > places[k - 1].box.top)
            steps.push_back(places[k].box.top - places[k - 1].box.top);
    if (steps.empty()) return fallback;
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2),
                     steps.end());
    return std::max(1, steps[steps.size() / 2]);
}

} // namespace

TextColumnBuilder::TextColumnBuilder(COOXDocument& document, CPageInfo& page)
    : document_(document), page_(page)
{
}

bool TextColumnBuilder::build(const TextLine& column, float resolution)
{
    const std::vector<Place> places = placesOf(column);
    if (places.empty()) return true;
    const auto twips = [resolution](int pixels) {
        return units::pixelsToTwips(pixels, resolution);
    };
    const int pitch = pitchOf(places, column.rect.height());
    CParaAtt att = CParaAtt::exactHeight(twips(pitch));
    att.align = static_cast<uint8_t>((att.align & ~CParaAtt::AlignMask) | CParaAtt::AlignCenter);
    const int paraAtt = document_.AddParaAtt(att);

    size_t from = 0;
    for (size_t k = 1; k <= places.size(); ++k) {
        if (k < places.size()) {
            const int step = places[k].box.top - places[k - 1].box.top;
            if (std::abs(step - pitch) <= kStepTolerance * pitch) continue;
        }
        const int index = page_.AddFrame(1);
        if (index < 0) return false;
        CFrameInfo& frame = *page_.frames[index];
        frame.kind = FrameTextBox;
        frame.column = true;
        auto line = std::make_unique<CLineInfo>();
        const Place& first = places[from];
        const Place& last = places[k - 1];
        PixelRect box = first.box;
        float size = 0;
        for (size_t s = first.span; s <= last.span; ++s) {
            const TextSpan& span = column.spans[s];
            const size_t begin = s == first.span ? first.unit : 0;
            size_t end = s == last.span ? last.unit + 1 : span.text.size();
            if (end < span.text.size() && QChar::isLowSurrogate(span.text[end])) ++end;
            if (end <= begin) continue;
            std::u16string text = span.text.substr(begin, end - begin);
            std::transform(text.begin(), text.end(), text.begin(), verticalForm);
            line->addPiece(std::move(text), document_.AddTextAttr(textAttrOf(span)));
            size = std::max(size, span.size);
        }
        for (size_t p = from; p < k; ++p)
            box = unite(box, places[p].box);
        const auto slack = static_cast<int>(size * kSlackEms * units::kTwipsPerPoint);
        frame.rect = {twips(box.left) - slack, twips(box.top), twips(box.right) + slack,
                      twips(box.bottom)};
        line->paraAtt = paraAtt;
        frame.lines.push_back(std::move(line));
        from = k;
    }
    return true;
}

} // namespace veldar
