/*
 * Saves the layout model as a .pptx. Save stages a package, and writeParts adds the fixed parts,
 * the master, the layouts and the theme, then one slide per page, then the pictures collected
 * while the slides were written, and last the content types that name every part. media_ points at
 * the save's picture store only while writeParts runs, so RegisterImage can only be used from
 * within a save.
 */
#include "office/pptx/CPptxDocument.h"

#include "office/dml/OfficeTheme.h"
#include "office/package/CContentTypes.h"
#include "office/package/COOXPackage.h"
#include "office/package/CXmlRelItemArray.h"
#include "office/package/MediaStore.h"
#include "office/package/OfficeSave.h"
#include "office/pptx/PptxFixedParts.h"
#include "office/pptx/PptxMasterParts.h"
#include "office/pptx/PptxSlideWriter.h"

#include <algorithm>

namespace veldar {

namespace {

constexpr const char* kMainPart = "ppt/presentation.xml";
constexpr const char* kThemePart = "ppt/theme/theme1.xml";
// Slide sizes presentation programs accept, EMU (1 to 56 inches).
constexpr long long kMinSlideSide = 914400;
constexpr long long kMaxSlideSide = 51206400;
// A presentation that was given no page size gets the 4:3 screen.
constexpr long long kDefaultSlideWidth = 9144000;
constexpr long long kDefaultSlideHeight = 6858000;

// A positive size is clamped to 1 to 56 inches: 500,000 EMU becomes 914,400 and 12,192,000 stays
// as it is; zero or a negative value falls back to the 4:3 default.
long long slideSide(int32_t seen, long long fallback)
{
    return seen > 0 ? std::clamp<long long>(seen, kMinSlideSide, kMaxSlideSide) : fallback;
}

} // namespace

CPptxDocument::CPptxDocument(int pageCount) : COOXDocument(pageCount) {}

CPptxDocument::~CPptxDocument() = default;

long long CPptxDocument::slideWidth() const
{
    return slideSide(slideWidthEmu, kDefaultSlideWidth);
}

long long CPptxDocument::slideHeight() const
{
    return slideSide(slideHeightEmu, kDefaultSlideHeight);
}

int CPptxDocument::Save(const QString& path)
{
    return SaveStagedPackage(path, media_,
                             [this](COOXPackage& package) { return writeParts(package); });
}

// The parts in the order of the package's entries.
bool CPptxDocument::writeParts(COOXPackage& package)
{
    const int slides = static_cast<int>(pages.size());
    const PptxSlideSize size{slideWidth(), slideHeight()};
    if (!writePackageRelationships(package, kMainPart) ||
        !writePptxAppProperties(package, slides) || !writePptxCoreProperties(package) ||
        !writePptxPresentation(package, slides, size) ||
        !writePptxPresentationRelationships(package, slides) ||
        !writePptxPresentationProperties(package) || !writePptxViewProperties(package) ||
        !writePptxTableStyles(package) || !WriteOfficeTheme(package, kThemePart) ||
        !writePptxSlideMaster(package, size) || !writePptxSlideLayouts(package))
        return false;
    // Slides come after the master and layouts they refer to and before the media, because the
    // slide writer is what stages the pictures through RegisterImage.
    if (!writeSlides(package)) return false;
    media_->addParts(package, "ppt/media/");
    return writeContentTypes(package);
}

bool CPptxDocument::writeSlides(COOXPackage& package)
{
    for (size_t i = 0; i < pages.size(); ++i) {
        // A cancelled job or a page with no frames ends the save with nothing produced, so the
        // output file stays as it was.
        if (cancelled() || pages[i]->frames.empty()) return false;
        // currentPage is set to the page before its writer runs; the slide number passed is the
        // page index plus 1.
        currentPage = pages[i].get();
        if (!PptxSlideWriter(*this, *pages[i], static_cast<int>(i) + 1).write(package))
            return false;
        pageWritten(static_cast<int>(i) + 1);
    }
    return true;
}

bool CPptxDocument::RegisterImage(COOXImage& image, CXmlRelItemArray& rels,
                                  const std::string& ownerPart)
{
    // Targets are relative to the slide part, hence "../media/", while addParts places the files
    // under "ppt/media/".
    return media_->stageFor(image, rels, ownerPart, "../media/");
}

bool CPptxDocument::writeContentTypes(COOXPackage& package) const
{
    const std::string office = kOfficeContentType;
    const std::string pml = office + "presentationml.";
    // Starts from the store's types, which cover the staged pictures, then adds one override for
    // each fixed part, each of the kPptxLayoutCount layouts and each slide.
    CContentTypes types = media_->contentTypes();
    types.AddOverride(kMainPart, pml + "presentation.main+xml");
    types.AddOverride("ppt/presProps.xml", pml + "presProps+xml");
    types.AddOverride("ppt/viewProps.xml", pml + "viewProps+xml");
    types.AddOverride("ppt/tableStyles.xml", pml + "tableStyles+xml");
    types.AddOverride(kThemePart, office + "theme+xml");
    types.AddOverride(pptxMasterPart(), pml + "slideMaster+xml");
    for (int k = 1; k <= kPptxLayoutCount; ++k)
        types.AddOverride(pptxLayoutPart(k), pml + "slideLayout+xml");
    for (size_t n = 1; n <= pages.size(); ++n)
        types.AddOverride(pptxSlidePart(static_cast<int>(n)), pml + "slide+xml");
    return types.Write(package);
}

} // namespace veldar
