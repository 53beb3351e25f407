#include "RotatedText.h"

#include "../mupdf/MarkedDisplayList.h"

#include <cmath>

namespace veldar {

namespace {

// A baseline climbing more than this share of its run is not horizontal.
constexpr float kMaxSlope = 0.05f;

bool horizontal(const fz_text_span& span, const fz_matrix& ctm)
{
    if (span.wmode != 0) return false;
    const fz_point dir = fz_transform_vector(fz_make_point(span.trm.a, span.trm.b), ctm);
    return dir.x > 0 && std::fabs(dir.y) <= kMaxSlope * dir.x;
}

bool allRotated(const DisplayItem& item)
{
    if (!item.text || !item.text->head) return false;
    for (const fz_text_span* span = item.text->head; span; span = span->next)
        if (horizontal(*span, item.ctm)) return false;
    return true;
}

} // namespace

std::vector<int> TakeRotatedText(MarkedDisplayList& list)
{
    std::vector<int> marked;
    auto& items = list.items();
    for (size_t i = 0; i < items.size(); ++i) {
        DisplayItem& item = items[i];
        if (!item.isDrawnText() || item.mark != MarkNone || !allRotated(item)) continue;
        item.mark = MarkRotatedText;
        marked.push_back(static_cast<int>(i));
    }
    return marked;
}

} // namespace veldar
