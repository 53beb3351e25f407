/*
 * Extracts one page into a shared PageContent: text lines, columns, invisible text, table cells,
 * pictures and a background raster. extract wraps run and turns any exception into a false result
 * with a message. run loads the page and sets transform_ from points to pixels. It then records a
 * display list once, optionally re-recording it turned upright, and sizes the text page and raster
 * from the page bounds. Text, pictures and the background are each taken from that list, as the
 * request asks, with a cancel check between steps.
 */
#include "engine/extract/PageExtractor.h"

#include "engine/ConvTypes.h"
#include "engine/PageContent.h"
#include "engine/extract/FontNameMapper.h"
#include "engine/extract/PictureCollector.h"
#include "engine/extract/PictureSaver.h"
#include "engine/extract/RotatedText.h"
#include "engine/extract/TextLineBuilder.h"
#include "engine/extract/TurnedPage.h"
#include "engine/extract/UnderlineDetector.h"
#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/RuleAnalyser.h"
#include "engine/mupdf/FontDescriptorRepair.h"
#include "engine/mupdf/FontUnicode.h"
#include "engine/mupdf/MuError.h"
#include "engine/mupdf/SplitDevice.h"

#include <QFileInfo>

namespace veldar {

PageExtractor::PageExtractor(fz_context* ctx, fz_document* doc, PageContent& content,
                             FontNameMapper& fonts, const std::atomic<unsigned char>* cancel)
    : ctx_(ctx), doc_(doc), content_(content), fonts_(fonts), cancel_(cancel)
{
}

bool PageExtractor::extract(const ExtractRequest& request)
{
    // Clearing first means a message left over from an earlier page is never reported for this
    // one.
    error_.clear();
    try {
        run(request);
        return true;
    } catch (const std::exception& e) {
        error_ = e.what();
    } catch (...) {
        error_ = "unknown error";
    }
    return false;
}

void PageExtractor::checkCancel() const
{
    // The thrown MuError is caught by extract, so a cancel ends the page as a failure carrying
    // this message.
    if (cancel_ && cancel_->load(std::memory_order_relaxed))
        throw MuError("extractPageData stoped.");
}

void PageExtractor::run(const ExtractRequest& request)
{
    loadPage(request);
    // This path records no display list and, in image mode, creates no text page: the content
    // holds only the rendered raster.
    if (request.imageMode && request.renderWholePage) {
        prepareSurfaces(request);
        renderWholePage();
        checkCancel();
        return;
    }

    content_.displayList = std::make_unique<MarkedDisplayList>(ctx_);
    // The list is recorded in page points; the pixel transform is applied each time it is
    // replayed.
    content_.displayList->record(content_.page, fz_identity, &content_.cookie);
    // This must come before prepareSurfaces, because turning the page changes the bounds the
    // surfaces are sized from.
    if (request.uprightTurnedPages) turnUpright();
    prepareSurfaces(request);

    // hasText stays true unless the rule analysis says otherwise, and picture collection is told
    // the result.
    bool hasText = true;
    // A false result stops the page only when it came from a cancel; otherwise extraction carries
    // on without cells.
    if (request.analyseRules &&
        !AnalyseRules(ctx_, *content_.displayList, content_.cells, request.dpi,
                      content_.verticalOffset, hasText, cancel_))
        checkCancel();

    // These are indices of display-list items. They are handed to the picture saver and then drawn
    // straight onto the background raster after the main replay.
    std::vector<int> rotatedText;
    if (request.rotatedTextInBackground && !request.imageMode)
        rotatedText = TakeRotatedText(*content_.displayList, request.verticalWritingAsText);
    if (!request.imageMode) extractText(request);
    if (request.collectPictures) collectPictures(request, hasText, rotatedText);
    checkCancel();
    if (request.renderBackground) renderBackground(rotatedText);
    checkCancel();
}

void PageExtractor::loadPage(const ExtractRequest& request)
{
    content_.release(false);
    content_.setContext(ctx_);
    content_.dpi = request.dpi;
    // At 300 dpi both axes scale by 300/72, about 4.17.
    transform_ = fz_scale(request.dpi / 72.0f, request.dpi / 72.0f);
    PageContent& c = content_;
    // The page index is zero-based, so page 1 is index 0. Font descriptors are added before the
    // page is loaded.
    AddMissingFontDescriptors(ctx_, doc_, request.pageNumber - 1);
    muTry(ctx_, [&] {
        c.page = fz_load_page(ctx_, doc_, request.pageNumber - 1);
        c.bounds = fz_bound_page(ctx_, c.page);
    });
}

void PageExtractor::turnUpright()
{
    const std::optional<float> degrees = UprightTurn(*content_.displayList);
    // No angle means the page stays as recorded.
    if (!degrees) return;
    const fz_matrix turn = TurnMatrix(content_.bounds, *degrees);
    content_.displayList = std::make_unique<MarkedDisplayList>(ctx_);
    content_.displayList->record(content_.page, turn, &content_.cookie);
    // The bounds follow the turn, so the box, text page and raster built later have the turned
    // page's size.
    content_.bounds = fz_transform_rect(content_.bounds, turn);
}

void PageExtractor::prepareSurfaces(const ExtractRequest& request)
{
    const bool needRaster =
        request.renderBackground || (request.imageMode && request.renderWholePage);
    PageContent& c = content_;
    // The resolution is rounded to whole dots per inch for the raster: 299.6 becomes 300.
    const int dpiValue = static_cast<int>(request.dpi + 0.5f);
    muTry(ctx_, [&] {
        const fz_irect box = fz_round_rect(fz_transform_rect(c.bounds, transform_));
        c.box = {box.x0, box.y0, box.x1, box.y1};
        if (!request.imageMode)
            c.textPage = fz_new_stext_page(ctx_, fz_transform_rect(c.bounds, transform_));
        if (needRaster) {
            // The raster has an alpha channel. Clearing every channel to 255 makes it opaque white
            // before anything is drawn.
            c.raster = fz_new_pixmap_with_bbox(ctx_, fz_device_rgb(ctx_), box, nullptr, 1);
            fz_clear_pixmap_with_value(ctx_, c.raster, 255);
            // Picture files that record a resolution (PNG) then print at the page's size.
            fz_set_pixmap_resolution(ctx_, c.raster, dpiValue, dpiValue);
        }
    });
}

void PageExtractor::renderWholePage()
{
    fz_context* ctx = ctx_;
    PageContent& c = content_;
    const fz_matrix t = transform_;
    muTry(ctx, [&] {
        // The draw device uses the identity matrix because the scaling is passed to fz_run_page
        // instead.
        fz_device* dev = fz_new_draw_device(ctx, fz_identity, c.raster);
        fz_try(ctx)
        {
            fz_run_page(ctx, c.page, dev, t, nullptr);
            fz_close_device(ctx, dev);
        }
        // The device is dropped whether or not running the page failed, and the error is handed
        // back to muTry.
        fz_always(ctx)
        {
            fz_drop_device(ctx, dev);
        }
        fz_catch(ctx)
        {
            fz_rethrow(ctx);
        }
    });
}

void PageExtractor::extractText(const ExtractRequest& request)
{
    fz_context* ctx = ctx_;
    PageContent& c = content_;
    const fz_rect box = {float(c.box.left), float(c.box.top), float(c.box.right),
                         float(c.box.bottom)};
    // Unicode is recovered in the display list before collection, so the text page receives the
    // recovered characters.
    FontUnicode(ctx).recover(*c.displayList);
    c.displayList->collectText(c.textPage, transform_, box, cancel_);
    checkCancel();

    // Underlines are matched against this page's own drawings, so the page's lines are found
    // in its own coordinates and only then moved under the pages read before (one sheet for
    // all pages); earlier pages' lines must not take this page's underlines.
    const std::map<std::string, DescriptorStyle> styles =
        request.textStyles ? readDescriptorStyles(ctx, c.page)
                           : std::map<std::string, DescriptorStyle>();
    // When styles are off the map is empty and the builder is told not to read styles. The map
    // outlives the builder, which holds its address.
    TextLineBuilder builder(
        ctx, fonts_, {request.dpi, 0, request.wholeSizes, request.textStyles, &styles}, cancel_);
    std::vector<TextLine> lines;
    // The largest font size found becomes the underline detector's input.
    c.largestFontSize = builder.build(c.textPage, lines);
    checkCancel();
    if (request.textStyles)
        UnderlineDetector(request.dpi, c.largestFontSize).detect(*c.displayList, lines);
    for (TextLine& line : lines) {
        if (c.verticalOffset != 0) translateLine(line, 0, c.verticalOffset);
        // Vertical lines go to columns only when the request asks for vertical writing as text;
        // otherwise they join the ordinary lines.
        const bool column = request.verticalWritingAsText && line.vertical;
        (column ? c.columns : c.lines).push_back(std::move(line));
    }
    extractInvisibleText(request);
}

void PageExtractor::extractInvisibleText(const ExtractRequest& request)
{
    fz_context* ctx = ctx_;
    PageContent& c = content_;
    std::vector<int> hidden;
    const auto& items = c.displayList->items();
    // Only items marked as ignored text are replayed onto a separate text page, so this text ends
    // up in invisibleLines and never mixes with the visible lines.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == ItemKind::IgnoreText) hidden.push_back(static_cast<int>(i));
    if (hidden.empty()) return;

    fz_stext_page* textPage = nullptr;
    fz_device* dev = nullptr;
    // Either pointer can still be null when creation failed partway; MuPDF's drop functions accept
    // null.
    auto cleanup = [&] {
        fz_drop_device(ctx, dev);
        fz_drop_stext_page(ctx, textPage);
    };
    std::vector<TextLine> lines;
    try {
        muTry(ctx, [&] {
            textPage = fz_new_stext_page(ctx, fz_transform_rect(c.bounds, transform_));
            fz_stext_options options{};
            // Text lying outside the page's media box is clipped away.
            options.flags = FZ_STEXT_MEDIABOX_CLIP;
            dev = fz_new_stext_device(ctx, textPage, &options);
        });
        c.displayList->replayItems(dev, hidden, transform_);
        // The device is closed before building, so everything replayed has reached the text page.
        muTry(ctx, [&] { fz_close_device(ctx, dev); });
        // Its fonts are placeholders without shapes: neither their names nor styles matter.
        TextLineBuilder builder(ctx, fonts_, {request.dpi, 0, request.wholeSizes, false, nullptr},
                                cancel_);
        builder.build(textPage, lines);
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
    checkCancel();
    for (TextLine& line : lines) {
        if (c.verticalOffset != 0) translateLine(line, 0, c.verticalOffset);
        c.invisibleLines.push_back(std::move(line));
    }
}

void PageExtractor::collectPictures(const ExtractRequest& request, bool hasText,
                                    const std::vector<int>& rotatedText)
{
    PageContent& c = content_;
    // Earlier pages' regions may sit before this index; only entries appended from here on belong
    // to this page.
    const size_t first = c.pictures.size();
    PictureCollector collector({c.bounds, request.imageMode, hasText}, cancel_);
    // A false result from the collector stops the page only on cancel; the regions found so far
    // are still saved.
    if (!collector.collect(*c.displayList, c.pictures)) checkCancel();

    PictureSaver::Settings settings;
    settings.dpi = request.dpi;
    settings.pictureDpi = request.pictureDpi;
    settings.extension = request.imageExtension;
    settings.pageNumber = request.pageNumber;
    settings.keepOutOfBackground = request.keepPicturesOut;
    // The saver receives the rotated-text item indices by address; the vector outlives the save
    // call.
    settings.textOnTop = &rotatedText;
    settings.pageBeneath = !request.imageMode && request.keepPicturesOut;
    if (request.imageMode && request.job) {
        // The output folder is never followed should it be swapped for a link.
        settings.folder = OutputPath(request.job->outputPath);
        settings.baseName = request.job->outputName;
    }
    // Only this page's regions are saved: earlier pages' regions may still be listed when the
    // caller keeps the lists across pages, and their drawing items are gone.
    std::vector<PictureRegion> mine(std::make_move_iterator(c.pictures.begin() + first),
                                    std::make_move_iterator(c.pictures.end()));
    // After saving, this page's regions are appended back, after the earlier pages' entries, so
    // the list order is kept.
    c.pictures.resize(first);
    PictureSaver(ctx_, settings, cancel_).save(*c.displayList, mine);
    c.pictures.insert(c.pictures.end(), std::make_move_iterator(mine.begin()),
                      std::make_move_iterator(mine.end()));
}

void PageExtractor::renderBackground(const std::vector<int>& rotatedText)
{
    fz_context* ctx = ctx_;
    PageContent& c = content_;
    const fz_rect box = {float(c.box.left), float(c.box.top), float(c.box.right),
                         float(c.box.bottom)};
    fz_device* draw = nullptr;
    fz_device* split = nullptr;
    auto cleanup = [&] {
        fz_drop_device(ctx, split);
        fz_drop_device(ctx, draw);
    };
    try {
        muTry(ctx, [&] { draw = fz_new_draw_device(ctx, fz_identity, c.raster); });
        // The split device feeds the draw device that paints the raster.
        split = newSplitDevice(ctx, nullptr, draw);
        c.displayList->replay(split, transform_, box, false, cancel_);
        // A stopped replay leaves scopes open, which closing would report as a fault.
        checkCancel();
        // Text the lines cannot hold is drawn as it stands on the page.
        c.displayList->replayItems(draw, rotatedText, transform_);
        muTry(ctx, [&] {
            // The split device is closed before the draw device it feeds, and cleanup drops them
            // in the same order.
            fz_close_device(ctx, split);
            fz_close_device(ctx, draw);
        });
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
}

} // namespace veldar
