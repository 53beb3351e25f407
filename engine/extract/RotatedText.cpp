#include "engine/extract/RotatedText.h"

#include "engine/extract/TurnedPage.h"

#include "engine/mupdf/MarkedDisplayList.h"
#include "engine/mupdf/MuError.h"

#include <new>

namespace veldar {

namespace {

// Whether the span stays text: it reads left to right, or it is vertical writing to be kept.
bool kept(const fz_text_span& span, const fz_matrix& ctm, bool verticalWriting)
{
    const TextRun run = runOf(span, ctm);
    return run == TextRun::LeftToRight || (verticalWriting && run == TextRun::VerticalWriting);
}

struct Directions
{
    bool level = false;
    bool turned = false;
};

Directions directionsOf(const DisplayItem& item, bool verticalWriting)
{
    Directions d;
    for (const fz_text_span* span = item.text ? item.text->head : nullptr; span; span = span->next)
        (kept(*span, item.ctm, verticalWriting) ? d.level : d.turned) = true;
    return d;
}

// The spans of `text` that stay text (or do not) as a new text object. Throws through MuPDF.
fz_text* spansOf(fz_context* ctx, const fz_text* text, fz_matrix ctm, bool verticalWriting,
                 bool level)
{
    fz_text* out = fz_new_text(ctx);
    fz_try(ctx)
    {
        for (const fz_text_span* span = text->head; span; span = span->next) {
            if (kept(*span, ctm, verticalWriting) != level) continue;
            for (int i = 0; i < span->len; ++i) {
                fz_matrix trm = span->trm;
                trm.e = span->items[i].x;
                trm.f = span->items[i].y;
                fz_show_glyph(ctx, out, span->font, trm, span->items[i].gid, span->items[i].ucs,
                              span->wmode, span->bidi_level,
                              static_cast<fz_bidi_direction>(span->markup_dir),
                              static_cast<fz_text_language>(span->language));
            }
        }
    }
    fz_catch(ctx)
    {
        fz_drop_text(ctx, out);
        fz_rethrow(ctx);
    }
    return out;
}

// Splits a text item that runs both ways: it keeps its level spans, and the turned ones
// become an item of their own at the end of the list (drawn last, with the background).
int splitOff(MarkedDisplayList& list, size_t index, bool verticalWriting)
{
    fz_context* ctx = list.context();
    DisplayItem& item = list.items()[index];
    fz_text* level = nullptr;
    fz_text* turned = nullptr;
    fz_rect levelBox = fz_empty_rect, turnedBox = fz_empty_rect;
    try {
        muTry(ctx, [&] {
            level = spansOf(ctx, item.text, item.ctm, verticalWriting, true);
            turned = spansOf(ctx, item.text, item.ctm, verticalWriting, false);
            levelBox = fz_bound_text(ctx, level, item.stroke, item.ctm);
            turnedBox = fz_bound_text(ctx, turned, item.stroke, item.ctm);
        });
    } catch (const MuError&) {
        fz_drop_text(ctx, level);
        fz_drop_text(ctx, turned);
        return -1; // left as it is: text, as before
    }
    DisplayItem added = item;
    added.text = turned;
    added.bbox = turnedBox;
    added.mark = MarkRotatedText;
    int addedIndex = -1;
    try {
        addedIndex = list.appendCopy(added); // takes its own reference to `turned`
    } catch (const std::bad_alloc&) {
    }
    fz_drop_text(ctx, turned);
    if (addedIndex < 0) {
        fz_drop_text(ctx, level);
        return -1;
    }
    DisplayItem& original = list.items()[index]; // the list may have moved
    fz_drop_text(ctx, original.text);
    original.text = level;
    original.bbox = levelBox;
    return addedIndex;
}

} // namespace

std::vector<int> TakeRotatedText(MarkedDisplayList& list, bool keepVerticalWriting)
{
    std::vector<int> marked;
    const size_t count = list.items().size();
    for (size_t i = 0; i < count; ++i) {
        DisplayItem& item = list.items()[i];
        if (!item.isDrawnText() || item.mark != MarkNone) continue;
        const Directions d = directionsOf(item, keepVerticalWriting);
        if (!d.turned) continue;
        if (!d.level) {
            item.mark = MarkRotatedText;
            marked.push_back(static_cast<int>(i));
        } else if (const int added = splitOff(list, i, keepVerticalWriting); added >= 0) {
            marked.push_back(added);
        }
    }
    return marked;
}

} // namespace veldar
