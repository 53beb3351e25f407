/*
 * Opens a PDF through MuPDF, runs single pages through PageExtractor and PageLayoutAnalyser, times
 * each step, and renders pages to QImage. State owns the context, the document and the page
 * content. The content is released before each probe, after it and in the destructor, so one
 * page's data lives only while probe runs. probe extracts with the rule analysis turned on, copies
 * the lines and cells, runs AnalyseRules again on the display list only to time it, and then
 * analyses a copy of the lines.
 */
#include "engine/layout/debug/LayoutProbe.h"

#include "engine/PageContent.h"
#include "engine/extract/FontNameMapper.h"
#include "engine/extract/PageExtractor.h"
#include "engine/layout/RuleAnalyser.h"
#include "engine/mupdf/MuContext.h"
#include "engine/mupdf/MuDocument.h"


#include <chrono>
#include <cstring>

namespace veldar {

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

struct LayoutProbe::State
{
    // Members are destroyed in reverse order, after ~State's release, so the context declared
    // first outlives the document and the content that use it.
    MuContext context;
    MuDocument document;
    PageContent content;

    ~State() { content.release(true); }
};

LayoutProbe::LayoutProbe(const QString& pdfPath, const QByteArray& password)
    : state_(std::make_unique<State>())
{
    bool encrypted = false;
    state_->document.open(state_->context.get(), pdfPath, password, encrypted);
    state_->content.setContext(state_->context.get());
}

LayoutProbe::~LayoutProbe() = default;

int LayoutProbe::pageCount() const
{
    return state_->document.pageCount();
}

ProbedPage LayoutProbe::probe(int pageNumber, float dpi)
{
    using Clock = std::chrono::steady_clock;
    // Drops whatever an earlier probe, or one that threw, left in the content.
    state_->content.release(true);
    ExtractRequest request;
    request.pageNumber = pageNumber;
    request.dpi = dpi;
    request.analyseRules = true;
    request.collectPictures = true;
    PageExtractor extractor(state_->context.get(), state_->document.get(), state_->content,
                            FontNameMapper::shared(), nullptr);
    auto start = Clock::now();
    // A failed extraction becomes a MuError naming the page and the extractor's message.
    if (!extractor.extract(request))
        throw MuError("page " + std::to_string(pageNumber) + ": " + extractor.error());
    const double extractAndRules = secondsSince(start);

    ProbedPage page;
    page.pageNumber = pageNumber;
    page.box = state_->content.box;
    page.dpi = dpi;
    page.lines = state_->content.lines;
    page.cells = state_->content.cells;

    // The rules ran inside the extraction; running them again on the same list costs the
    // same and tells the two apart.
    std::vector<RuledCell> again;
    bool hasText = false;
    start = Clock::now();
    // The cells found here are thrown away; only the time is kept. No cancel flag is passed, so
    // the call runs to the end.
    AnalyseRules(state_->context.get(), *state_->content.displayList, again, dpi, 0, hasText);
    page.rulesSeconds = secondsSince(start);
    // The rules' share is taken from the combined extraction time and clamped at zero, because the
    // two timings are separate runs. For example, 0.8 s in total and 0.3 s of rules leave 0.5 s.
    page.extractSeconds = std::max(0.0, extractAndRules - page.rulesSeconds);

    PageLayoutAnalyser::Settings settings;
    settings.pageWidth = state_->content.box.width();
    settings.pageHeight = state_->content.box.height();
    settings.dpi = dpi;
    // The analysis works on a copy, so page.lines keeps the lines as extracted.
    std::vector<TextLine> lines = state_->content.lines;
    start = Clock::now();
    PageLayoutAnalyser(settings).analyse(lines, state_->content.cells, page.layout);
    page.layoutSeconds = secondsSince(start);
    state_->content.release(true);
    return page;
}

QImage LayoutProbe::render(int pageNumber, float dpi)
{
    fz_context* ctx = state_->context.get();
    fz_document* doc = state_->document.get();
    fz_pixmap* pix = nullptr;
    // PDF units are 1/72 inch, so 300 dpi scales each unit by 300/72, about 4.17 pixels.
    const fz_matrix scale = fz_scale(dpi / 72.0f, dpi / 72.0f);
    muTry(ctx, [&] {
        // MuPDF counts pages from 0, while probe's page numbers start at 1. The last argument asks
        // for no alpha, giving 3 bytes per pixel to match Format_RGB888.
        pix =
            fz_new_pixmap_from_page_number(ctx, doc, pageNumber - 1, scale, fz_device_rgb(ctx), 0);
    });
    auto drop = [ctx](fz_pixmap* p) { fz_drop_pixmap(ctx, p); };
    // The pixmap is dropped on return and also when building the QImage throws.
    const std::unique_ptr<fz_pixmap, decltype(drop)> owned(pix, drop);
    QImage image(fz_pixmap_width(ctx, pix), fz_pixmap_height(ctx, pix), QImage::Format_RGB888);
    const unsigned char* samples = fz_pixmap_samples(ctx, pix);
    const auto stride = static_cast<size_t>(fz_pixmap_stride(ctx, pix));
    // The copy goes row by row because the pixmap's stride and QImage's 4-byte-aligned scan lines
    // can differ: a 1001-pixel row carries 3003 bytes, while the QImage line takes 3004.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), samples + y * stride,
                    static_cast<size_t>(image.width()) * 3);
    return image;
}

} // namespace veldar
