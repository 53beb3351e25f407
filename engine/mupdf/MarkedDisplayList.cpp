/*
 * Records what MuPDF draws on a page as a vector of DisplayItem values, and plays them back, whole
 * or in part, on another device. record runs the page through a RecordingDevice. Each of its
 * callbacks fills one item, takes references on the path, text, image, shade, stroke state and
 * colour spaces it uses, and appends the item. The destructor drops those references and returns
 * what the list charged against the context's MemoryCap. Playback joins each item's matrix with a
 * replay transform, culls drawing items outside a scissor, filters by mark, and keeps clip, mask,
 * group, tile and layer scopes balanced by counting openers against closers.
 */
#include "engine/mupdf/MarkedDisplayList.h"

#include "engine/mupdf/MemoryCap.h"
#include "engine/mupdf/MuError.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace veldar {

// An opener's effect lasts until its matching closer. The playback loops count openers and closers
// to find where a scope ends.
bool DisplayItem::opensScope() const
{
    switch (kind) {
    case ItemKind::ClipPath:
    case ItemKind::ClipStrokePath:
    case ItemKind::ClipText:
    case ItemKind::ClipStrokeText:
    case ItemKind::ClipImageMask:
    case ItemKind::BeginMask:
    case ItemKind::BeginGroup:
    case ItemKind::BeginTile:
    case ItemKind::BeginLayer:
        return true;
    default:
        return false;
    }
}

// Openers and closers pair one to one, which the depth counts rely on. EndMask counts as neither.
bool DisplayItem::closesScope() const
{
    // A mask opens with BeginMask and is closed by the PopClip after its EndMask.
    return kind == ItemKind::PopClip || kind == ItemKind::EndGroup || kind == ItemKind::EndTile ||
           kind == ItemKind::EndLayer;
}

namespace {

// Items the list makes room for at first; it doubles from there.
constexpr size_t kFirstItems = 256;

// Drops one reference for each object the item holds. MuPDF's drop functions accept null, so
// fields an item kind never sets are passed over.
void releaseItem(fz_context* ctx, DisplayItem& item)
{
    fz_drop_path(ctx, item.path);
    fz_drop_text(ctx, item.text);
    fz_drop_image(ctx, item.image);
    fz_drop_shade(ctx, item.shade);
    fz_drop_stroke_state(ctx, item.stroke);
    fz_drop_colorspace(ctx, item.colorspace);
    fz_drop_default_colorspaces(ctx, item.defaultColorspaces);
}

// Counterpart of releaseItem, for copies: after it, the copy and the original each own their
// references.
void keepItem(fz_context* ctx, DisplayItem& item)
{
    fz_keep_path(ctx, item.path);
    fz_keep_text(ctx, item.text);
    fz_keep_image(ctx, item.image);
    fz_keep_shade(ctx, item.shade);
    fz_keep_stroke_state(ctx, item.stroke);
    fz_keep_colorspace(ctx, item.colorspace);
    fz_keep_default_colorspaces(ctx, item.defaultColorspaces);
}

// The device that records. Its callbacks run inside MuPDF's frames: they may call MuPDF
// (which may longjmp out of them) only while no C++ object with a destructor is alive, and no
// C++ exception may leave them.
struct RecordingDevice
{
    // Must stay the first member: MuPDF hands each callback this fz_device pointer, and listOf
    // casts it back to the RecordingDevice.
    fz_device super;
    MarkedDisplayList* list;
};

MarkedDisplayList* listOf(fz_device* dev)
{
    return reinterpret_cast<RecordingDevice*>(dev)->list;
}

// Keeps an RGB copy of the item's colour next to the original. An item without a colour space
// leaves rgb as it was.
void toRgb(fz_context* ctx, DisplayItem& item)
{
    if (!item.colorspace) return;
    fz_convert_color(ctx, item.colorspace, item.color, fz_device_rgb(ctx), item.rgb, nullptr,
                     item.colorParams);
}

void setColor(fz_context* ctx, DisplayItem& item, fz_colorspace* cs, const float* color,
              float alpha, fz_color_params params)
{
    item.colorspace = fz_keep_colorspace(ctx, cs);
    // Copies as many components as the colour space has, for example 4 for CMYK. A null colour
    // space or colour copies none.
    if (cs && color) std::memcpy(item.color, color, sizeof(float) * fz_colorspace_n(ctx, cs));
    item.alpha = alpha;
    item.colorParams = params;
    toRgb(ctx, item);
}

// Appends `item`; on allocation failure releases what it holds and raises a MuPDF error, so
// the caller (MuPDF) unwinds the way it expects. Past the memory limit the error is an abort:
// the interpreter passes other errors over and would go on drawing a page without end.
void append(fz_context* ctx, fz_device* dev, DisplayItem& item)
{
    // chargeItem reserves room as soon as the vector is full, so push_back below normally finds
    // the capacity already there.
    if (!listOf(dev)->chargeItem()) {
        releaseItem(ctx, item);
        fz_throw(ctx, FZ_ERROR_ABORT, "the page's drawing exceeds the memory limit");
    }
    bool failed = false;
    try {
        auto& items = listOf(dev)->items();
        // sequence is the item's index at the time it was recorded.
        item.sequence = static_cast<int>(items.size());
        // The stored copy now owns the references the caller took, so the local item is not
        // released on success.
        items.push_back(item);
    } catch (...) {
        failed = true;
    }
    // The MuPDF error is raised only after the C++ try block has ended, so the longjmp crosses no
    // C++ handler.
    if (failed) {
        releaseItem(ctx, item);
        fz_throw(ctx, FZ_ERROR_MEMORY, "cannot record drawing item");
    }
}

void recFillPath(fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd, fz_matrix ctm,
                 fz_colorspace* cs, const float* color, float alpha, fz_color_params params)
{
    DisplayItem item;
    item.kind = ItemKind::FillPath;
    item.ctm = ctm;
    item.evenOdd = evenOdd;
    // Boxes are bounded at record time, in recording space; playback culling only transforms them.
    item.bbox = fz_bound_path(ctx, path, nullptr, ctm);
    item.path = fz_keep_path(ctx, path);
    setColor(ctx, item, cs, color, alpha, params);
    append(ctx, dev, item);
}

void recStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path,
                   const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* cs,
                   const float* color, float alpha, fz_color_params params)
{
    DisplayItem item;
    item.kind = ItemKind::StrokePath;
    item.ctm = ctm;
    item.bbox = fz_bound_path(ctx, path, stroke, ctm);
    item.path = fz_keep_path(ctx, path);
    item.stroke = fz_keep_stroke_state(ctx, stroke);
    setColor(ctx, item, cs, color, alpha, params);
    append(ctx, dev, item);
}

void recClipPath(fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd, fz_matrix ctm,
                 fz_rect scissor)
{
    DisplayItem item;
    item.kind = ItemKind::ClipPath;
    item.ctm = ctm;
    item.evenOdd = evenOdd;
    item.scissor = scissor;
    // A clip's box is the path's bound cut to the scissor, so culling tests only the part that can
    // show.
    item.bbox = fz_intersect_rect(fz_bound_path(ctx, path, nullptr, ctm), scissor);
    item.path = fz_keep_path(ctx, path);
    append(ctx, dev, item);
}

void recClipStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path,
                       const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor)
{
    DisplayItem item;
    item.kind = ItemKind::ClipStrokePath;
    item.ctm = ctm;
    item.scissor = scissor;
    item.bbox = fz_intersect_rect(fz_bound_path(ctx, path, stroke, ctm), scissor);
    item.path = fz_keep_path(ctx, path);
    item.stroke = fz_keep_stroke_state(ctx, stroke);
    append(ctx, dev, item);
}

void recText(fz_context* ctx, fz_device* dev, ItemKind kind, const fz_text* text,
             const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* cs, const float* color,
             float alpha, fz_color_params params, fz_rect scissor)
{
    DisplayItem item;
    item.kind = kind;
    item.ctm = ctm;
    item.scissor = scissor;
    // Text of spaces alone has no ink, so its box comes out empty. outside keeps such items
    // anyway.
    item.bbox = fz_bound_text(ctx, text, stroke, ctm);
    item.text = fz_keep_text(ctx, text);
    item.stroke = fz_keep_stroke_state(ctx, stroke);
    setColor(ctx, item, cs, color, alpha, params);
    append(ctx, dev, item);
}

void recFillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
                 fz_colorspace* cs, const float* color, float alpha, fz_color_params params)
{
    // Drawn text gets an infinite scissor, and outside still intersects against the replay
    // scissor.
    recText(ctx, dev, ItemKind::FillText, text, nullptr, ctm, cs, color, alpha, params,
            fz_infinite_rect);
}

void recStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text,
                   const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* cs,
                   const float* color, float alpha, fz_color_params params)
{
    recText(ctx, dev, ItemKind::StrokeText, text, stroke, ctm, cs, color, alpha, params,
            fz_infinite_rect);
}

void recClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
                 fz_rect scissor)
{
    // Clip and ignored text carry no colour. With a null colour space, setColor copies nothing and
    // toRgb returns early; alpha is set to 1.
    recText(ctx, dev, ItemKind::ClipText, text, nullptr, ctm, nullptr, nullptr, 1,
            fz_default_color_params, scissor);
}

void recClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text,
                       const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor)
{
    recText(ctx, dev, ItemKind::ClipStrokeText, text, stroke, ctm, nullptr, nullptr, 1,
            fz_default_color_params, scissor);
}

void recIgnoreText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm)
{
    recText(ctx, dev, ItemKind::IgnoreText, text, nullptr, ctm, nullptr, nullptr, 1,
            fz_default_color_params, fz_infinite_rect);
}

void recFillShade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha,
                  fz_color_params params)
{
    DisplayItem item;
    item.kind = ItemKind::FillShade;
    item.ctm = ctm;
    item.alpha = alpha;
    item.colorParams = params;
    item.bbox = fz_bound_shade(ctx, shade, ctm);
    item.shade = fz_keep_shade(ctx, shade);
    append(ctx, dev, item);
}

void recImage(fz_context* ctx, fz_device* dev, ItemKind kind, fz_image* image, fz_matrix ctm,
              fz_colorspace* cs, const float* color, float alpha, fz_color_params params,
              fz_rect scissor)
{
    DisplayItem item;
    item.kind = kind;
    item.ctm = ctm;
    item.scissor = scissor;
    // An image fills the unit square mapped by ctm, so its box is that square transformed.
    item.bbox = fz_transform_rect(fz_unit_rect, ctm);
    item.image = fz_keep_image(ctx, image);
    setColor(ctx, item, cs, color, alpha, params);
    append(ctx, dev, item);
}

void recFillImage(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha,
                  fz_color_params params)
{
    recImage(ctx, dev, ItemKind::FillImage, image, ctm, nullptr, nullptr, alpha, params,
             fz_infinite_rect);
}

void recFillImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                      fz_colorspace* cs, const float* color, float alpha, fz_color_params params)
{
    recImage(ctx, dev, ItemKind::FillImageMask, image, ctm, cs, color, alpha, params,
             fz_infinite_rect);
}

void recClipImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                      fz_rect scissor)
{
    recImage(ctx, dev, ItemKind::ClipImageMask, image, ctm, nullptr, nullptr, 1,
             fz_default_color_params, scissor);
}

// For items whose kind is all they carry: the closers and EndMask.
void recSimple(fz_context* ctx, fz_device* dev, ItemKind kind)
{
    DisplayItem item;
    item.kind = kind;
    append(ctx, dev, item);
}

void recPopClip(fz_context* ctx, fz_device* dev)
{
    recSimple(ctx, dev, ItemKind::PopClip);
}
void recEndMask(fz_context* ctx, fz_device* dev)
{
    recSimple(ctx, dev, ItemKind::EndMask);
}
void recEndGroup(fz_context* ctx, fz_device* dev)
{
    recSimple(ctx, dev, ItemKind::EndGroup);
}
void recEndTile(fz_context* ctx, fz_device* dev)
{
    recSimple(ctx, dev, ItemKind::EndTile);
}
void recEndLayer(fz_context* ctx, fz_device* dev)
{
    recSimple(ctx, dev, ItemKind::EndLayer);
}

void recBeginMask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity, fz_colorspace* cs,
                  const float* bc, fz_color_params params)
{
    DisplayItem item;
    item.kind = ItemKind::BeginMask;
    item.bbox = area;
    item.luminosity = luminosity;
    // bc is the mask's backdrop colour. It is stored like a drawing colour, together with its RGB
    // copy.
    setColor(ctx, item, cs, bc, 1, params);
    append(ctx, dev, item);
}

void recBeginGroup(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* cs, int isolated,
                   int knockout, int blendmode, float alpha)
{
    DisplayItem item;
    item.kind = ItemKind::BeginGroup;
    item.bbox = area;
    // The group's colour space is kept without a colour, so no RGB copy is made.
    item.colorspace = fz_keep_colorspace(ctx, cs);
    item.isolated = isolated;
    item.knockout = knockout;
    item.blendmode = blendmode;
    item.alpha = alpha;
    append(ctx, dev, item);
}

int recBeginTile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep,
                 float ystep, fz_matrix ctm, int id)
{
    DisplayItem item;
    item.kind = ItemKind::BeginTile;
    item.bbox = area;
    item.view = view;
    item.xstep = xstep;
    item.ystep = ystep;
    item.ctm = ctm;
    item.tileId = id;
    append(ctx, dev, item);
    return 0; // never cached here: the tile's content is recorded in full
}

void recRenderFlags(fz_context* ctx, fz_device* dev, int set, int clear)
{
    DisplayItem item;
    item.kind = ItemKind::RenderFlags;
    item.flagsSet = set;
    item.flagsClear = clear;
    append(ctx, dev, item);
}

void recDefaultColorspaces(fz_context* ctx, fz_device* dev, fz_default_colorspaces* dcs)
{
    DisplayItem item;
    item.kind = ItemKind::DefaultColorspaces;
    // A reference is taken because playback hands the same object to the playing device.
    item.defaultColorspaces = fz_keep_default_colorspaces(ctx, dcs);
    append(ctx, dev, item);
}

void recBeginLayer(fz_context* ctx, fz_device* dev, const char* name)
{
    DisplayItem item;
    item.kind = ItemKind::BeginLayer;
    // Assigning the string can throw bad_alloc. The exception is caught here and turned into a
    // MuPDF error, because no C++ exception may leave a callback.
    bool failed = false;
    try {
        item.layerName = name ? name : "";
    } catch (...) {
        failed = true;
    }
    if (failed) fz_throw(ctx, FZ_ERROR_MEMORY, "cannot record layer");
    append(ctx, dev, item);
}

} // namespace

// The device is built inside muTry, so a failed allocation leaves as a MuError exception rather
// than a longjmp through this frame.
fz_device* MarkedDisplayList::newRecordingDevice(fz_context* ctx, MarkedDisplayList* list)
{
    fz_device* dev = nullptr;
    muTry(ctx, [&] {
        auto* rec = fz_new_derived_device(ctx, RecordingDevice);
        rec->list = list;
        rec->super.fill_path = recFillPath;
        rec->super.stroke_path = recStrokePath;
        rec->super.clip_path = recClipPath;
        rec->super.clip_stroke_path = recClipStrokePath;
        rec->super.fill_text = recFillText;
        rec->super.stroke_text = recStrokeText;
        rec->super.clip_text = recClipText;
        rec->super.clip_stroke_text = recClipStrokeText;
        rec->super.ignore_text = recIgnoreText;
        rec->super.fill_shade = recFillShade;
        rec->super.fill_image = recFillImage;
        rec->super.fill_image_mask = recFillImageMask;
        rec->super.clip_image_mask = recClipImageMask;
        rec->super.pop_clip = recPopClip;
        rec->super.begin_mask = recBeginMask;
        rec->super.end_mask = recEndMask;
        rec->super.begin_group = recBeginGroup;
        rec->super.end_group = recEndGroup;
        rec->super.begin_tile = recBeginTile;
        rec->super.end_tile = recEndTile;
        rec->super.render_flags = recRenderFlags;
        rec->super.set_default_colorspaces = recDefaultColorspaces;
        rec->super.begin_layer = recBeginLayer;
        rec->super.end_layer = recEndLayer;
        // super is the first member, so this pointer is also the start of the RecordingDevice
        // block that fz_drop_device frees.
        dev = &rec->super;
    });
    return dev;
}

MarkedDisplayList::~MarkedDisplayList()
{
    // Every item, recorded or added by appendCopy, holds its own references, so each one is
    // released once.
    for (DisplayItem& item : items_)
        releaseItem(ctx_, item);
    // charged_ is the size of the current block, so this returns everything the list still has
    // charged.
    if (MemoryCap* cap = MemoryCap::of(ctx_)) cap->refund(charged_);
}

// The items' storage is charged as it grows, not item by item: a vector doubles, and while
// it moves the old and the new block live together. A page whose forms fan out into
// millions of items would otherwise hold twice (and briefly three times) what was counted.
bool MarkedDisplayList::chargeItem()
{
    // The single-item charge below only probes the budget and is refunded at once; the vector's
    // blocks are what charged_ tracks.
    MemoryCap* cap = MemoryCap::of(ctx_);
    // Every item asks, so that a page stops as soon as the budget is spent rather than at the
    // next growth, while MuPDF empties its store again and again to find room.
    if (cap && !cap->charge(sizeof(DisplayItem))) return false;
    if (cap) cap->refund(sizeof(DisplayItem));
    const size_t capacity = items_.capacity();
    if (items_.size() < capacity) return true;
    // An empty vector gets a first block of 256 items. A full one of 256 asks for 512 *
    // sizeof(DisplayItem).
    const size_t grown = std::max(kFirstItems, capacity * 2);
    const size_t needed = grown * sizeof(DisplayItem);
    // The whole new block is charged before it is reserved, while the old block is still counted.
    if (cap && !cap->charge(needed)) return false;
    try {
        items_.reserve(grown);
    } catch (const std::bad_alloc&) {
        // A failed reserve returns the charge and leaves charged_ unchanged, so the caller raises
        // its own error.
        if (cap) cap->refund(needed);
        return false;
    }
    if (cap) {
        // The old block's charge is returned only now. Going from 256 to 512 items, for example,
        // charged_ ends at 512 * sizeof(DisplayItem).
        cap->refund(charged_);
        charged_ = needed;
    }
    return true;
}

void MarkedDisplayList::record(fz_page* page, fz_matrix ctm, fz_cookie* cookie)
{
    // Items already in the list stay; the page's items follow them.
    fz_device* dev = newRecordingDevice(ctx_, this);
    // volatile keeps the value written inside the fz_catch block valid after MuPDF's longjmp-based
    // error handling returns there.
    const char* volatile failure = nullptr;
    fz_try(ctx_)
    {
        fz_run_page(ctx_, page, dev, ctm, cookie);
        fz_close_device(ctx_, dev);
    }
    fz_always(ctx_)
    {
        // The device is dropped whether the run succeeded or failed.
        fz_drop_device(ctx_, dev);
    }
    fz_catch(ctx_)
    {
        // Only the message is kept. The C++ exception is thrown after fz_catch, outside MuPDF's
        // error frames.
        failure = fz_caught_message(ctx_);
    }
    if (failure) throw MuError(failure);
}

namespace {

// Plays one item of the full replay; `ctm` is the item's matrix with the replay transform.
void playItem(fz_context* ctx, fz_device* dev, const DisplayItem& it, fz_matrix ctm, fz_matrix t,
              bool& tileCached)
{
    // The scissor was recorded in recording space, so t moves it the same way it moves the item.
    const fz_rect scissor = fz_transform_rect(it.scissor, t);
    switch (it.kind) {
    case ItemKind::FillPath:
        fz_fill_path(ctx, dev, it.path, it.evenOdd, ctm, it.colorspace, it.color, it.alpha,
                     it.colorParams);
        break;
    case ItemKind::StrokePath:
        fz_stroke_path(ctx, dev, it.path, it.stroke, ctm, it.colorspace, it.color, it.alpha,
                       it.colorParams);
        break;
    case ItemKind::ClipPath:
        fz_clip_path(ctx, dev, it.path, it.evenOdd, ctm, scissor);
        break;
    case ItemKind::ClipStrokePath:
        fz_clip_stroke_path(ctx, dev, it.path, it.stroke, ctm, scissor);
        break;
    case ItemKind::FillText:
        fz_fill_text(ctx, dev, it.text, ctm, it.colorspace, it.color, it.alpha, it.colorParams);
        break;
    case ItemKind::StrokeText:
        fz_stroke_text(ctx, dev, it.text, it.stroke, ctm, it.colorspace, it.color, it.alpha,
                       it.colorParams);
        break;
    case ItemKind::ClipText:
        fz_clip_text(ctx, dev, it.text, ctm, scissor);
        break;
    case ItemKind::ClipStrokeText:
        fz_clip_stroke_text(ctx, dev, it.text, it.stroke, ctm, scissor);
        break;
    case ItemKind::IgnoreText:
        fz_ignore_text(ctx, dev, it.text, ctm);
        break;
    case ItemKind::FillShade:
        fz_fill_shade(ctx, dev, it.shade, ctm, it.alpha, it.colorParams);
        break;
    case ItemKind::FillImage:
        fz_fill_image(ctx, dev, it.image, ctm, it.alpha, it.colorParams);
        break;
    case ItemKind::FillImageMask:
        fz_fill_image_mask(ctx, dev, it.image, ctm, it.colorspace, it.color, it.alpha,
                           it.colorParams);
        break;
    case ItemKind::ClipImageMask:
        fz_clip_image_mask(ctx, dev, it.image, ctm, scissor);
        break;
    case ItemKind::PopClip:
        fz_pop_clip(ctx, dev);
        break;
    case ItemKind::BeginMask:
        // A mask's or group's bbox holds the area it was given at record time, and it is
        // transformed like the scissor.
        fz_begin_mask(ctx, dev, fz_transform_rect(it.bbox, t), it.luminosity, it.colorspace,
                      it.color, it.colorParams);
        break;
    case ItemKind::EndMask:
        fz_end_mask(ctx, dev);
        break;
    case ItemKind::BeginGroup:
        fz_begin_group(ctx, dev, fz_transform_rect(it.bbox, t), it.colorspace, it.isolated,
                       it.knockout, it.blendmode, it.alpha);
        break;
    case ItemKind::EndGroup:
        fz_end_group(ctx, dev);
        break;
    case ItemKind::BeginTile:
        // fz_begin_tile_id returns nonzero when the device already holds this tile. Only replay
        // acts on that, by skipping the tile's content.
        tileCached = fz_begin_tile_id(ctx, dev, fz_transform_rect(it.bbox, t), it.view, it.xstep,
                                      it.ystep, ctm, it.tileId) != 0;
        break;
    case ItemKind::EndTile:
        fz_end_tile(ctx, dev);
        break;
    case ItemKind::RenderFlags:
        fz_render_flags(ctx, dev, it.flagsSet, it.flagsClear);
        break;
    case ItemKind::DefaultColorspaces:
        fz_set_default_colorspaces(ctx, dev, it.defaultColorspaces);
        break;
    case ItemKind::BeginLayer:
        fz_begin_layer(ctx, dev, it.layerName.c_str());
        break;
    case ItemKind::EndLayer:
        fz_end_layer(ctx, dev);
        break;
    }
}

// Returns true when a drawing item can be skipped: its transformed box misses the scissor, or the
// box holds NaN.
bool outside(const DisplayItem& it, fz_rect scissor, fz_matrix t)
{
    // Only drawing items are culled; scope items must always reach the device.
    if (it.opensScope() || it.closesScope() || it.kind == ItemKind::EndMask ||
        it.kind == ItemKind::RenderFlags || it.kind == ItemKind::DefaultColorspaces)
        return false;
    // Text of spaces alone has no ink and so no box, yet its spaces part words.
    if (it.isDrawnText() && fz_is_empty_rect(it.bbox)) return false;
    // The box is transformed with t alone, because bbox already includes the item's own matrix.
    const fz_rect box = fz_transform_rect(it.bbox, t);
    // A transform that overflowed leaves NaN in the box, which compares as not empty; drawn, it
    // gives the rasteriser an endless stroke.
    if (std::isnan(box.x0) || std::isnan(box.y0) || std::isnan(box.x1) || std::isnan(box.y1))
        return true;
    // For example, a box spanning x 0..10 against a scissor spanning x 20..30 intersects to an
    // empty rect, so the item is culled.
    return fz_is_empty_rect(fz_intersect_rect(box, scissor));
}

} // namespace

void MarkedDisplayList::replayItem(fz_device* dev, const DisplayItem& it, fz_matrix t) const
{
    // Played alone, an opener would be left unclosed on the device and a closer would close
    // something it never opened.
    if (it.opensScope() || it.closesScope()) return; // scope items make no sense on their own
    fz_context* ctx = ctx_;
    bool tileCached = false;
    // A tile cached by the device is not acted on here, because no tile content follows in a
    // single-item replay.
    muTry(ctx, [&] { playItem(ctx, dev, it, fz_concat(it.ctm, t), t, tileCached); });
}

int MarkedDisplayList::appendCopy(const DisplayItem& item)
{
    // The copy shares the original's MuPDF objects, so it takes its own references and the
    // destructor can release it like a recorded item. Returns its index.
    items_.push_back(item);
    keepItem(ctx_, items_.back());
    return static_cast<int>(items_.size()) - 1;
}

void MarkedDisplayList::replayItems(fz_device* dev, const std::vector<int>& indices,
                                    fz_matrix t) const
{
    if (indices.empty()) return;
    fz_context* ctx = ctx_;
    // Indices outside the list are ignored.
    std::vector<bool> wanted(items_.size(), false);
    for (int index : indices)
        if (index >= 0 && static_cast<size_t>(index) < items_.size()) wanted[index] = true;
    // One entry per open scope of the page: whether this replay opened it too.
    std::vector<bool> played;
    // indices are read as ascending. The walk runs from the first index and stops past the last
    // one once every scope it opened has closed.
    const auto last = static_cast<size_t>(indices.back());
    for (size_t i = static_cast<size_t>(indices.front()); i < items_.size(); ++i) {
        if (i > last && played.empty()) break;
        const DisplayItem& it = items_[i];
        bool play = false;
        if (it.opensScope()) {
            // Of the openers, only a wanted ClipImageMask is played. Any other opener is still
            // pushed, as not played, so that its closer is not played either.
            play = wanted[i] && it.kind == ItemKind::ClipImageMask;
            played.push_back(play);
        } else if (it.closesScope()) {
            if (played.empty()) continue; // closes a scope the walk started inside
            // A closer is played exactly when its opener was.
            play = played.back();
            played.pop_back();
        } else {
            play = wanted[i];
        }
        if (!play) continue;
        bool tileCached = false;
        muTry(ctx, [&] { playItem(ctx, dev, it, fz_concat(it.ctm, t), t, tileCached); });
    }
}

void MarkedDisplayList::collectText(fz_stext_page* page, fz_matrix t, fz_rect scissor,
                                    const std::atomic<unsigned char>* cancelFlag) const
{
    fz_context* ctx = ctx_;
    fz_device* dev = nullptr;
    muTry(ctx, [&] {
        // Zero-initialised, so every other option stays off.
        fz_stext_options options{};
        // Characters outside the page are not seen by a reader either.
        options.flags = FZ_STEXT_MEDIABOX_CLIP;
        dev = fz_new_stext_device(ctx, page, &options);
    });
    try {
        // Only drawn text is replayed, so clips, masks and groups never reach the text device.
        replay(dev, t, scissor, true, cancelFlag);
        muTry(ctx, [&] { fz_close_device(ctx, dev); });
    } catch (...) {
        // The device is dropped before the exception goes on to the caller.
        fz_drop_device(ctx, dev);
        throw;
    }
    fz_drop_device(ctx, dev);
}

void MarkedDisplayList::replay(fz_device* dev, fz_matrix t, fz_rect scissor, bool textOnly,
                               const std::atomic<unsigned char>* cancelFlag) const
{
    // Plays only items whose mark is MarkNone.
    replay(dev, t, scissor, textOnly, cancelFlag, 1u << MarkNone);
}

void MarkedDisplayList::replay(fz_device* dev, fz_matrix t, fz_rect scissor, bool textOnly,
                               const std::atomic<unsigned char>* cancelFlag, unsigned marks) const
{
    fz_context* ctx = ctx_;
    const size_t count = items_.size();
    size_t i = 0;
    while (i < count) {
        // Cancellation is checked before every item, so a long page stops between two items. What
        // was already played stays on the device.
        if (cancelFlag && cancelFlag->load(std::memory_order_relaxed)) return;
        const DisplayItem& it = items_[i];
        // In text-only mode, scope items are skipped too, so text is played without its clips.
        if (textOnly && !it.isDrawnText()) {
            ++i;
            continue;
        }
        // marks is a bit set: an item plays only when bit 1 << it.mark is set.
        if (!(marks & (1u << it.mark))) {
            // A taken scope item takes its whole content with it.
            if (it.opensScope()) {
                // Counting starts at the opener itself. For ClipPath, FillPath, PopClip the depth
                // goes 1, 1, 0, so the loop stops on PopClip and the ++i below moves past it.
                int depth = 0;
                for (; i < count; ++i) {
                    if (items_[i].opensScope())
                        ++depth;
                    else if (items_[i].closesScope() && --depth == 0)
                        break;
                }
            }
            ++i;
            continue;
        }
        const fz_matrix ctm = fz_concat(it.ctm, t);
        // Culling is skipped for scope items, so the device always sees balanced openers and
        // closers.
        if (outside(it, scissor, t)) {
            ++i;
            continue;
        }
        bool tileCached = false;
        muTry(ctx, [&] { playItem(ctx, dev, it, ctm, t, tileCached); });
        ++i;
        if (tileCached) {
            // The device already has this tile: skip its content, keep its end.
            int depth = 1;
            for (; i < count; ++i) {
                if (items_[i].opensScope())
                    ++depth;
                else if (items_[i].closesScope() && --depth == 0)
                    break;
            }
        }
    }
}

} // namespace veldar
