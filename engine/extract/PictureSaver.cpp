/*
 * Renders each picture region into its own white RGB pixmap at the picture resolution. The pixmap
 * holds either the region's own items or everything the page shows in that area apart from rules
 * and text, with any crossing text drawn on top. The result is written as a file of the output, or
 * kept with the region as JPEG. save handles the regions in order, names each one by its index,
 * and then records its pixel rectangle at the page's resolution. Failures throw MuError. The
 * pixmap and devices are freed on both the success and the failure path.
 */
#include "engine/extract/PictureSaver.h"

#include "common/Units.h"

#include "engine/encoders/ImageEncoders.h"
#include "engine/mupdf/MarkedDisplayList.h"
#include "engine/mupdf/MuError.h"
#include "engine/mupdf/SplitDevice.h"

#include <QDir>

#include <cmath>

namespace veldar {

namespace {

// A region's items are drawn alone; these kinds are the ones a picture is made of.
bool drawsInPicture(ItemKind kind)
{
    // Items of other kinds in a region still have their marks cleared, but they are not replayed
    // when the region's own items are drawn alone.
    return kind == ItemKind::FillPath || kind == ItemKind::StrokePath ||
           kind == ItemKind::FillImage || kind == ItemKind::FillImageMask ||
           kind == ItemKind::ClipImageMask;
}

using units::roundPixel;

} // namespace

PictureSaver::PictureSaver(fz_context* ctx, Settings settings,
                           const std::atomic<unsigned char>* cancel)
    : ctx_(ctx), settings_(std::move(settings)), cancel_(cancel)
{
}

QString PictureSaver::fileName(int index) const
{
    // For base "doc", page 3, index 0 and extension "png", the name is "doc-0003(1).png". Without
    // a base it is "bg00300002.png".
    if (!settings_.baseName.isEmpty())
        return QString::asprintf("%s-%04d(%d).%s", settings_.baseName.toUtf8().constData(),
                                 settings_.pageNumber, index + 1,
                                 settings_.extension.toUtf8().constData());
    return QString::asprintf("bg%03d%05d.%s", settings_.pageNumber, index + 2,
                             settings_.extension.toUtf8().constData());
}

void PictureSaver::save(MarkedDisplayList& list, std::vector<PictureRegion>& regions) const
{
    const float scale = settings_.dpi / 72.0f;
    for (size_t i = 0; i < regions.size(); ++i) {
        // Cancellation is checked once per region, before it is rendered.
        if (cancel_ && cancel_->load(std::memory_order_relaxed))
            throw MuError("extractImageInPage stoped.");
        PictureRegion& r = regions[i];
        // Text block regions, and regions 10 points or less on a side, are never OCR candidates.
        r.ocrCandidate = (r.type == PictureImage || r.type == PictureDrawing) &&
                         r.widthPoints() > 10 && r.heightPoints() > 10;
        render(list, r, fileName(static_cast<int>(i)));
        // The pixel rectangle uses the page's dpi, not the picture's. For example, x from 72 to
        // 144 points at 300 dpi gives pixels 300 to 600.
        const fz_irect px =
            fz_round_rect(fz_transform_rect({r.x0, r.y0, r.x1, r.y1}, fz_scale(scale, scale)));
        r.rect = {px.x0, px.y0, px.x1, px.y1};
    }
}

void PictureSaver::render(MarkedDisplayList& list, PictureRegion& region,
                          const QString& name) const
{
    fz_context* ctx = ctx_;
    const float scale = settings_.pictureDpi / 72.0f;
    // 100 points at 150 dpi gives 208.3, rounded to 208. The floor of 1 keeps a degenerate region
    // from producing an empty pixmap.
    const int w = std::max(1, roundPixel(region.widthPoints() * scale));
    const int h = std::max(1, roundPixel(region.heightPoints() * scale));
    // Moves the region's top left corner to the origin, then scales, so the region fills the
    // pixmap exactly.
    const fz_matrix place = fz_concat(fz_translate(-region.x0, -region.y0), fz_scale(scale, scale));

    fz_pixmap* pix = nullptr;
    fz_device* draw = nullptr;
    fz_device* split = nullptr;
    // MuPDF's drop functions accept null, so this works however far creation got. The split device
    // is dropped before the draw device it feeds.
    auto cleanup = [&] {
        fz_drop_device(ctx, split);
        fz_drop_device(ctx, draw);
        fz_drop_pixmap(ctx, pix);
    };
    try {
        muTry(ctx, [&] {
            pix = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), fz_make_irect(0, 0, w, h),
                                          nullptr, 1);
            fz_clear_pixmap_with_value(ctx, pix, 255);
            const int dpi = static_cast<int>(settings_.pictureDpi + 0.5f);
            fz_set_pixmap_resolution(ctx, pix, dpi, dpi);
            draw = fz_new_draw_device(ctx, fz_identity, pix);
        });
        // Picture content is replayed through the split device, while the text on top below goes
        // straight to the draw device.
        split = newSplitDevice(ctx, nullptr, draw);
        auto& items = list.items();
        std::vector<int> drawn;
        for (int index : region.items) {
            DisplayItem& it = items[index];
            // An image's soft mask is a clip that the image is drawn inside.
            if (drawsInPicture(it.kind)) drawn.push_back(index);
            // Clearing the mark lets the background render draw these items again.
            if (!settings_.keepOutOfBackground) it.mark = MarkNone;
        }
        if (settings_.pageBeneath) {
            // Ruling lines and underlines are left to the document, which draws them itself.
            const unsigned marks = 1u << MarkNone | 1u << MarkDrawing | 1u << MarkImage;
            list.replay(split, place, fz_make_rect(0, 0, float(w), float(h)), false, cancel_,
                        marks);
        } else {
            list.replayItems(split, drawn, place);
        }
        if (settings_.textOnTop) {
            std::vector<int> crossing;
            const fz_rect area{region.x0, region.y0, region.x1, region.y1};
            // The indices point into the same list. Only text whose box meets the region is drawn.
            for (int index : *settings_.textOnTop)
                if (!fz_is_empty_rect(fz_intersect_rect(items[index].bbox, area)))
                    crossing.push_back(index);
            list.replayItems(draw, crossing, place);
        }
        // Devices are closed before the pixmap is used, the split device before the draw device it
        // forwards to.
        muTry(ctx, [&] {
            fz_close_device(ctx, split);
            fz_close_device(ctx, draw);
        });
        if (settings_.folder) {
            if (!writeImageByExtension(ctx, pix, settings_.folder->child(name),
                                       settings_.extension))
                throw MuError("cannot save image");
        } else {
            const int dpi = static_cast<int>(settings_.pictureDpi + 0.5f);
            // Pictures kept in memory are always JPEG, whatever `extension` says.
            region.picture = {EncodeJpeg(ctx, pix, name), "jpg", name, w, h, dpi};
        }
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
}

} // namespace veldar
