#include "engine/assembly/TextAssembly.h"

#include "common/Units.h"

#include "engine/assembly/PageBuilder.h"
#include "engine/layout/LayoutGeometry.h"
#include "engine/layout/PageLayoutAnalyser.h"

namespace veldar {

namespace {

constexpr float kOfficeDpi = units::kPageDpi;
using units::kTwipsPerInch;
// Text blocks of a scaled-down wide page are this much larger on their right and bottom.
constexpr double kWideBlockEnlargement = 1.1;
constexpr uint32_t kUnfilled = 0xFFFFFFFF; // the rule analysis's fill of a cell without a box
constexpr uint32_t kOfficeNoFill = 0;

int toTwips(int pixels, double factor = 1.0)
{
    return static_cast<int>(pixels * kTwipsPerInch / kOfficeDpi * factor + 0.5);
}

bool holdsText(const PictureRegion& region)
{
    return region.type == PictureTextBlock && region.textLines && !region.textLines->empty();
}

} // namespace

std::vector<RuledCell> withOfficeFills(std::vector<RuledCell> cells)
{
    for (RuledCell& cell : cells)
        if (cell.fillColor == kUnfilled) cell.fillColor = kOfficeNoFill;
    return cells;
}

CRect TextAssembly::blockRectTwips(const PixelRect& rect, float scale)
{
    const double f = scale == 1 ? 1.0 : kWideBlockEnlargement;
    return {toTwips(rect.left), toTwips(rect.top), toTwips(rect.right, f), toTwips(rect.bottom, f)};
}

TextAssembly::TextAssembly(PageBuilder& builder, Settings settings,
                           const std::atomic<unsigned char>* cancel)
    : builder_(builder), settings_(settings), cancel_(cancel)
{
}

float TextAssembly::dpi() const
{
    return kOfficeDpi / settings_.scale;
}

bool TextAssembly::addBand(const BandLayout& b, bool last)
{
    const PageBand& band = b.band;
    if (band.isTable) {
        const std::vector<RuledCell> ruled = withOfficeFills(band.table.cells);
        // A scaled-down wide page is laid out at 300 dpi throughout, so its tables shrink
        // with it instead of running off its right edge.
        return builder_.AddTable({b.grid, b.cells, band.lines, ruled}, band.left, kOfficeDpi);
    }
    return builder_.AddTextFlow(band.lines, b.cells, band.rect(), last);
}

bool TextAssembly::addBands(std::vector<TextLine>& pageLines, const std::vector<RuledCell>& cells,
                            std::vector<PictureRegion>& blocks)
{
    PageLayoutAnalyser::Settings analysis;
    analysis.pageWidth = settings_.pageWidth;
    analysis.pageHeight = settings_.pageHeight;
    analysis.dpi = dpi();
    analysis.overlapsOnly = settings_.overlapsOnly;
    PageLayout layout;
    if (!PageLayoutAnalyser(analysis, cancel_).analyse(pageLines, cells, layout)) return false;
    for (size_t i = 0; i < layout.bands.size(); ++i) {
        if (cancelled(cancel_)) return false;
        addBand(layout.bands[i], i + 1 == layout.bands.size());
    }
    std::move(layout.textBlocks.begin(), layout.textBlocks.end(), std::back_inserter(blocks));
    return true;
}

bool TextAssembly::addTextBlocks(std::vector<PictureRegion>& regions,
                                 const std::vector<RuledCell>& cells)
{
    PageLayoutAnalyser::Settings analysis;
    analysis.dpi = dpi();
    const PageLayoutAnalyser analyser(analysis, cancel_);
    for (PictureRegion& region : regions) {
        if (!holdsText(region)) continue;
        BlockLayout block;
        if (!analyser.layoutTextBlock(region, cells, settings_.scale, block)) return false;
        // Runs at 300 dpi, as the box itself: at 300 ÷ scale the words of a scaled-down page
        // would stand scale times too far apart inside their box.
        builder_.AddTextBlock(*region.textLines, block.cells,
                              blockRectTwips(region.rect, settings_.scale), 1);
    }
    return !cancelled(cancel_);
}

} // namespace veldar
