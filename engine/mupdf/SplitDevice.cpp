/*
 * Builds a MuPDF device that sends text fills and strokes to one device and every other call to a
 * raster device. Each pushed scope records in forwarded[] whether it reached the raster, so that
 * pops reach the raster only when the matching push did. A clip made of text sets suppressedFrom.
 * Everything inside that clip is then kept from the raster until the pop that brings the depth
 * back. newSplitDevice fills in the callback table, and the callbacks share only this scope state.
 */
#include "engine/mupdf/SplitDevice.h"

#include "engine/mupdf/MuError.h"

namespace veldar {

namespace {

// This bounds forwarded[]: a deeper push raises a MuPDF error rather than writing past the array.
constexpr int kMaxDepth = 256;

// Scopes (clips, masks, groups, tiles, layers) are tracked so that a pop reaches the raster
// device only when the matching push did, and nothing drawn inside a text clip reaches it.
struct SplitDevice
{
    // super must stay the first member, because split() casts the fz_device* that MuPDF passes
    // back into a SplitDevice*.
    fz_device super;
    fz_device* text;
    fz_device* raster;
    int depth;          // open scopes
    int suppressedFrom; // depth at which a text clip started hiding the raster, or -1
    // Entry i is true when the scope opened at depth i was passed on to the raster.
    unsigned char forwarded[kMaxDepth];
};

SplitDevice* split(fz_device* dev)
{
    return reinterpret_cast<SplitDevice*>(dev);
}

bool rasterOn(SplitDevice* d)
{
    // The raster is off when there is no raster device or while a text clip is open.
    return d->raster && d->suppressedFrom < 0;
}

// Opens a scope; returns whether the push goes to the raster device.
bool push(fz_context* ctx, SplitDevice* d, bool hidesContent)
{
    if (d->depth >= kMaxDepth) fz_throw(ctx, FZ_ERROR_GENERIC, "clip nesting too deep");
    // Trace: at depth 2 a text clip gives forward false, suppressedFrom 2 and depth 3. A clip
    // nested inside it sees rasterOn false, so only the outermost hiding scope sets
    // suppressedFrom.
    const bool forward = rasterOn(d) && !hidesContent;
    if (hidesContent && rasterOn(d)) d->suppressedFrom = d->depth;
    d->forwarded[d->depth++] = forward;
    return forward;
}

// Closes a scope; returns whether the pop goes to the raster device.
bool pop(SplitDevice* d)
{
    // A pop with no scope open is not counted: it goes to the raster only if the raster is on.
    if (d->depth == 0) return rasterOn(d);
    const bool forward = d->forwarded[--d->depth];
    // Popping back to the depth where the text clip began turns the raster on again.
    if (d->suppressedFrom == d->depth) d->suppressedFrom = -1;
    return forward;
}

void fillPath(fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd, fz_matrix ctm,
              fz_colorspace* cs, const float* color, float alpha, fz_color_params params)
{
    if (rasterOn(split(dev)))
        fz_fill_path(ctx, split(dev)->raster, path, evenOdd, ctm, cs, color, alpha, params);
}

void strokePath(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* st,
                fz_matrix ctm, fz_colorspace* cs, const float* color, float alpha,
                fz_color_params params)
{
    if (rasterOn(split(dev)))
        fz_stroke_path(ctx, split(dev)->raster, path, st, ctm, cs, color, alpha, params);
}

void clipPath(fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd, fz_matrix ctm,
              fz_rect scissor)
{
    if (push(ctx, split(dev), false))
        fz_clip_path(ctx, split(dev)->raster, path, evenOdd, ctm, scissor);
}

void clipStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* st,
                    fz_matrix ctm, fz_rect scissor)
{
    if (push(ctx, split(dev), false))
        fz_clip_stroke_path(ctx, split(dev)->raster, path, st, ctm, scissor);
}

void fillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
              fz_colorspace* cs, const float* color, float alpha, fz_color_params params)
{
    // Text goes to the text device even inside a text clip, because suppression only gates the
    // raster.
    if (split(dev)->text) fz_fill_text(ctx, split(dev)->text, text, ctm, cs, color, alpha, params);
}

void strokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* st,
                fz_matrix ctm, fz_colorspace* cs, const float* color, float alpha,
                fz_color_params params)
{
    if (split(dev)->text)
        fz_stroke_text(ctx, split(dev)->text, text, st, ctm, cs, color, alpha, params);
}

void clipText(fz_context* ctx, fz_device* dev, const fz_text*, fz_matrix, fz_rect)
{
    // The push is recorded so that its pop is matched, but a text clip is never sent to the
    // raster.
    push(ctx, split(dev), true);
}

void clipStrokeText(fz_context* ctx, fz_device* dev, const fz_text*, const fz_stroke_state*,
                    fz_matrix, fz_rect)
{
    push(ctx, split(dev), true);
}

// Neither device receives ignored text.
void ignoreText(fz_context*, fz_device*, const fz_text*, fz_matrix) {}

void fillShade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha,
               fz_color_params params)
{
    if (rasterOn(split(dev))) fz_fill_shade(ctx, split(dev)->raster, shade, ctm, alpha, params);
}

void fillImage(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha,
               fz_color_params params)
{
    if (rasterOn(split(dev))) fz_fill_image(ctx, split(dev)->raster, image, ctm, alpha, params);
}

void fillImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                   fz_colorspace* cs, const float* color, float alpha, fz_color_params params)
{
    if (rasterOn(split(dev)))
        fz_fill_image_mask(ctx, split(dev)->raster, image, ctm, cs, color, alpha, params);
}

void clipImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_rect scissor)
{
    if (push(ctx, split(dev), false))
        fz_clip_image_mask(ctx, split(dev)->raster, image, ctm, scissor);
}

void popClip(fz_context* ctx, fz_device* dev)
{
    if (pop(split(dev))) fz_pop_clip(ctx, split(dev)->raster);
}

void beginMask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity, fz_colorspace* cs,
               const float* bc, fz_color_params params)
{
    if (push(ctx, split(dev), false))
        fz_begin_mask(ctx, split(dev)->raster, area, luminosity, cs, bc, params);
}

void endMask(fz_context* ctx, fz_device* dev)
{
    SplitDevice* d = split(dev);
    // The mask's scope stays open after endMask and is closed later by popClip. The end is
    // forwarded only if the mask's begin was.
    if (d->depth > 0 && d->forwarded[d->depth - 1]) fz_end_mask(ctx, d->raster);
}

void beginGroup(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* cs, int isolated,
                int knockout, int blendmode, float alpha)
{
    if (push(ctx, split(dev), false))
        fz_begin_group(ctx, split(dev)->raster, area, cs, isolated, knockout, blendmode, alpha);
}

void endGroup(fz_context* ctx, fz_device* dev)
{
    if (pop(split(dev))) fz_end_group(ctx, split(dev)->raster);
}

int beginTile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep, float ystep,
              fz_matrix ctm, int id)
{
    if (push(ctx, split(dev), false))
        return fz_begin_tile_id(ctx, split(dev)->raster, area, view, xstep, ystep, ctm, id);
    // Returning 0 tells MuPDF the tile is not cached, so its content is still played through this
    // device and filtered by rasterOn.
    return 0;
}

void endTile(fz_context* ctx, fz_device* dev)
{
    if (pop(split(dev))) fz_end_tile(ctx, split(dev)->raster);
}

void renderFlags(fz_context* ctx, fz_device* dev, int set, int clear)
{
    // Render flags and default colour spaces are state rather than scopes, so they reach the
    // raster even while a text clip hides its content.
    if (split(dev)->raster) fz_render_flags(ctx, split(dev)->raster, set, clear);
}

void defaultColorspaces(fz_context* ctx, fz_device* dev, fz_default_colorspaces* dcs)
{
    if (split(dev)->raster) fz_set_default_colorspaces(ctx, split(dev)->raster, dcs);
}

void beginLayer(fz_context* ctx, fz_device* dev, const char* name)
{
    if (push(ctx, split(dev), false)) fz_begin_layer(ctx, split(dev)->raster, name);
}

void endLayer(fz_context* ctx, fz_device* dev)
{
    if (pop(split(dev))) fz_end_layer(ctx, split(dev)->raster);
}

} // namespace

fz_device* newSplitDevice(fz_context* ctx, fz_device* textDevice, fz_device* rasterDevice)
{
    fz_device* result = nullptr;
    // A failed allocation comes out of muTry as MuError, so the function never returns null on
    // failure.
    muTry(ctx, [&] {
        auto* d = fz_new_derived_device(ctx, SplitDevice);
        d->text = textDevice;
        d->raster = rasterDevice;
        d->depth = 0;
        d->suppressedFrom = -1;
        d->super.fill_path = fillPath;
        d->super.stroke_path = strokePath;
        d->super.clip_path = clipPath;
        d->super.clip_stroke_path = clipStrokePath;
        d->super.fill_text = fillText;
        d->super.stroke_text = strokeText;
        d->super.clip_text = clipText;
        d->super.clip_stroke_text = clipStrokeText;
        d->super.ignore_text = ignoreText;
        d->super.fill_shade = fillShade;
        d->super.fill_image = fillImage;
        d->super.fill_image_mask = fillImageMask;
        d->super.clip_image_mask = clipImageMask;
        d->super.pop_clip = popClip;
        d->super.begin_mask = beginMask;
        d->super.end_mask = endMask;
        d->super.begin_group = beginGroup;
        d->super.end_group = endGroup;
        d->super.begin_tile = beginTile;
        d->super.end_tile = endTile;
        d->super.render_flags = renderFlags;
        d->super.set_default_colorspaces = defaultColorspaces;
        d->super.begin_layer = beginLayer;
        d->super.end_layer = endLayer;
        result = &d->super;
    });
    return result;
}

} // namespace veldar
