#include "LayoutProbe.h"

#include "../../extract/FontNameMapper.h"
#include "../../extract/PageExtractor.h"
#include "../../mupdf/MuContext.h"
#include "../../mupdf/MuDocument.h"
#include "../RuleAnalyser.h"

#include <chrono>
#include <cstring>

namespace veldar {

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

LayoutProbe::LayoutProbe(const QString& pdfPath, const QByteArray& password)
    : context_(std::make_unique<MuContext>()), document_(std::make_unique<MuDocument>())
{
    bool encrypted = false;
    document_->open(context_->get(), pdfPath, password, encrypted);
    content_.setContext(context_->get());
}

LayoutProbe::~LayoutProbe()
{
    content_.release(true);
}

int LayoutProbe::pageCount() const
{
    return document_->pageCount();
}

ProbedPage LayoutProbe::probe(int pageNumber, float dpi)
{
    using Clock = std::chrono::steady_clock;
    content_.release(true);
    ExtractRequest request;
    request.pageNumber = pageNumber;
    request.dpi = dpi;
    request.analyseRules = true;
    request.collectPictures = true;
    request.pictureFolder = pictures_.path() + QLatin1Char('/');
    PageExtractor extractor(context_->get(), document_->get(), content_, FontNameMapper::shared(),
                            nullptr);
    auto start = Clock::now();
    if (!extractor.extract(request))
        throw MuError("page " + std::to_string(pageNumber) + ": " + extractor.error());
    const double extractAndRules = secondsSince(start);

    ProbedPage page;
    page.pageNumber = pageNumber;
    page.box = content_.box;
    page.dpi = dpi;
    page.lines = content_.lines;
    page.cells = content_.cells;

    // The rules ran inside the extraction; running them again on the same list costs the
    // same and tells the two apart.
    std::vector<RuledCell> again;
    bool hasText = false;
    start = Clock::now();
    AnalyseRules(context_->get(), *content_.displayList, again, dpi, 0, hasText);
    page.rulesSeconds = secondsSince(start);
    page.extractSeconds = std::max(0.0, extractAndRules - page.rulesSeconds);

    PageLayoutAnalyser::Settings settings;
    settings.pageWidth = content_.box.width();
    settings.pageHeight = content_.box.height();
    settings.dpi = dpi;
    std::vector<TextLine> lines = content_.lines;
    start = Clock::now();
    PageLayoutAnalyser(settings).analyse(lines, content_.cells, page.layout);
    page.layoutSeconds = secondsSince(start);
    content_.release(true);
    return page;
}

QImage LayoutProbe::render(int pageNumber, float dpi)
{
    fz_context* ctx = context_->get();
    fz_document* doc = document_->get();
    fz_pixmap* pix = nullptr;
    const fz_matrix scale = fz_scale(dpi / 72.0f, dpi / 72.0f);
    muTry(ctx, [&] {
        pix =
            fz_new_pixmap_from_page_number(ctx, doc, pageNumber - 1, scale, fz_device_rgb(ctx), 0);
    });
    auto drop = [ctx](fz_pixmap* p) { fz_drop_pixmap(ctx, p); };
    const std::unique_ptr<fz_pixmap, decltype(drop)> owned(pix, drop);
    QImage image(fz_pixmap_width(ctx, pix), fz_pixmap_height(ctx, pix), QImage::Format_RGB888);
    const unsigned char* samples = fz_pixmap_samples(ctx, pix);
    const auto stride = static_cast<size_t>(fz_pixmap_stride(ctx, pix));
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), samples + y * stride,
                    static_cast<size_t>(image.width()) * 3);
    return image;
}

} // namespace veldar
