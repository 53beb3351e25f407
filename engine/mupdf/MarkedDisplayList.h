#pragma once

#include "engine/mupdf/DisplayItem.h"

#include <atomic>
#include <vector>

namespace veldar {

/// A page interpreted once into a list of drawing items that each carry a mark, so that
/// the layout analysis can take items out (tables, underlines, pictures) before the list is
/// replayed into the page background. Not thread-safe; lives for one page.
class MarkedDisplayList
{
public:
    explicit MarkedDisplayList(fz_context* ctx) : ctx_(ctx) {}
    ~MarkedDisplayList();
    MarkedDisplayList(const MarkedDisplayList&) = delete;
    MarkedDisplayList& operator=(const MarkedDisplayList&) = delete;

    /// Interprets `page` into this list (appending), with the identity transform unless the
    /// page is to be turned. `cookie`, when given, is MuPDF's abort switch for the page.
    /// Throws MuError when MuPDF fails to interpret the page.
    void record(fz_page* page, fz_matrix ctm = fz_identity, fz_cookie* cookie = nullptr);

    /// Plays the list into `dev` with `transform` applied after each item's own matrix.
    /// Items whose mark is not MarkNone are skipped, and with them everything inside the
    /// scope they open, so that clips stay balanced. With `textOnly` only FillText and
    /// StrokeText items are played. Throws MuError on a MuPDF failure.
    void replay(fz_device* dev, fz_matrix transform, fz_rect scissor, bool textOnly,
                const std::atomic<unsigned char>* cancelFlag = nullptr) const;
    /// The same, playing the items whose mark is in `marks` (bit 1 << mark) instead of the
    /// unmarked ones only.
    void replay(fz_device* dev, fz_matrix transform, fz_rect scissor, bool textOnly,
                const std::atomic<unsigned char>* cancelFlag, unsigned marks) const;

    /// Plays the filled and stroked text into MuPDF's text collector on `page` (which the
    /// transform and scissor put in pixels). Throws MuError.
    void collectText(fz_stext_page* page, fz_matrix transform, fz_rect scissor,
                     const std::atomic<unsigned char>* cancelFlag = nullptr) const;

    /// Plays a single drawing item (path, text, image, shade) into `dev`.
    void replayItem(fz_device* dev, const DisplayItem& item, fz_matrix transform) const;
    /// Plays the items `indices` (ascending) on their own. A clip among them (an image's soft
    /// mask) is kept for the items drawn inside it and popped where the page popped it; every
    /// other scope of the page is left out. Throws MuError on a MuPDF failure.
    void replayItems(fz_device* dev, const std::vector<int>& indices, fz_matrix transform) const;

    /// Appends a copy of `item`, which takes references of its own to what the item draws;
    /// returns its index. Throws std::bad_alloc.
    int appendCopy(const DisplayItem& item);

    /// Counts one more recorded item against the job's memory limit (MemoryCap): a page that
    /// draws the same form over and over records items without end. The list's storage is
    /// charged as it grows. False when it does not fit.
    bool chargeItem();

    std::vector<DisplayItem>& items() { return items_; }
    const std::vector<DisplayItem>& items() const { return items_; }
    fz_context* context() const { return ctx_; }

    /// Creates the device that appends to `list` (used by record(); exposed for tests).
    static fz_device* newRecordingDevice(fz_context* ctx, MarkedDisplayList* list);

private:
    fz_context* ctx_;
    std::vector<DisplayItem> items_;
    size_t charged_ = 0; ///< bytes counted by chargeItem()
};

} // namespace veldar
