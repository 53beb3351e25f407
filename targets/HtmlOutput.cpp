#include "targets/HtmlOutput.h"

#include "common/Units.h"
#include "engine/ConvShared.h"
#include "engine/ConvTypes.h"
#include "engine/JobContext.h"
#include "engine/assembly/PictureRecogniser.h"
#include "engine/layout/TextCleanup.h"
#include "targets/HtmlElement.h"
#include "targets/HtmlPage.h"
#include "targets/HtmlSite.h"

#include <QDir>
#include <QSaveFile>

namespace veldar {

namespace {

// Shares of a page's progress span.
constexpr float kAfterExtraction = 0.4f;
constexpr float kAfterBackground = 0.8f;

} // namespace

HtmlOutput::HtmlOutput(JobContext& context) : context_(context) {}

bool HtmlOutput::writeFile(const QString& folder, const QString& name, const HtmlElement& tree)
{
    const QString path = QDir::toNativeSeparators(QDir(folder).filePath(name));
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(tree.serialise()) >= 0 && file.commit())
        return true;
    context_.setLastError("cannot write " + path.toStdString() + ": " +
                          file.errorString().toStdString());
    return false;
}

bool HtmlOutput::begin(const ConvFileInfo& job, const ConvOptions& options, int)
{
    written_.clear();
    if (options.ocrEnabled) {
        context_.setLastError(kOcrNotAvailable);
        return false;
    }
    const std::vector<int>& pages = context_.shared().pageList;
    if (pages.empty()) {
        context_.setLastError("no page to write");
        return false;
    }
    return writeFile(job.outputPath, QStringLiteral("index.html"),
                     HtmlSite::indexTree(pages.front()));
}

bool HtmlOutput::failPage(std::string message)
{
    if (!message.empty()) context_.setLastError(std::move(message));
    context_.ReleasePage(true);
    context_.shared().progressInPage(1);
    return false;
}

bool HtmlOutput::convertPage(const ConvFileInfo& job, int, int page, const ConvOptions& options)
{
    ConvShared& shared = context_.shared();
    ExtractRequest request;
    request.pageNumber = page;
    request.dpi = units::kHtmlDpi;
    request.collectPictures = false; // pictures matter only for recognising their text
    request.keepPicturesOut = false; // they stay visible in the background picture
    if (!context_.extractPageData(request)) return failPage({});
    if (options.htmlIgnoreImages) context_.clearPageRaster();
    shared.progressInPage(kAfterExtraction);

    std::vector<TextLine>& lines = context_.pageLines();
    CleanWhiteSpace(lines);
    ResolveOverlaps(lines, &shared.cancelFlag, units::kHtmlDpi);

    // The picture is written even without images, white, so that the site has every file.
    const QString folder = QDir(job.outputPath).filePath(HtmlSite::backgroundFolder());
    if (!QDir().mkpath(folder)) return failPage("cannot create " + folder.toStdString());
    context_.writePageRaster(
        QDir::toNativeSeparators(QDir(job.outputPath).filePath(HtmlSite::backgroundFileName(page))),
        QStringLiteral("jpg"));
    shared.progressInPage(kAfterBackground);

    HtmlPage::Settings settings;
    settings.page = page;
    const PixelRect box = context_.pageBox();
    settings.width = box.right;
    settings.height = box.bottom;
    settings.dpi = units::kHtmlDpi;
    settings.background = !options.htmlIgnoreImages;
    settings.links = !options.htmlIgnoreLinks;
    const std::vector<PageLink> links =
        settings.links ? context_.pageLinks() : std::vector<PageLink>{};
    const std::optional<HtmlElement> tree =
        HtmlPage::tree(lines, links, settings, &shared.cancelFlag);
    if (!tree) return failPage({});
    if (!writeFile(job.outputPath, HtmlSite::pageFileName(page), *tree)) return failPage({});
    written_.push_back(page);
    context_.ReleasePage(true);
    shared.progressInPage(1);
    return true;
}

bool HtmlOutput::end(const ConvFileInfo& job)
{
    return writeFile(job.outputPath, QStringLiteral("paging.html"), HtmlSite::pagingTree(written_));
}

} // namespace veldar
