#include "targets/TesseractRecogniser.h"

#include "engine/JobContext.h"
#include "engine/PageContent.h"
#include "ocr/ImageRecogniser.h"
#include "ocr/OcrLanguage.h"
#include "ocr/RegionWords.h"

namespace veldar {

TesseractRecogniser::TesseractRecogniser(JobContext& context)
    : context_(context), observer_(context.shared())
{
}

std::string TesseractRecogniser::problem(const QByteArray& language) const
{
    return OcrLanguage::problem(OcrLanguage::dataFolder(context_.applicationFolder()), language);
}

bool TesseractRecogniser::RecogniseRegion(const PictureRegion& region, const QByteArray& language,
                                          std::vector<TextLine>& lines, bool regionRelative,
                                          float dpi, float scale)
{
    ImageRecogniser recogniser(OcrLanguage::dataFolder(context_.applicationFolder()), language,
                               &observer_);
    ImageRecogniser::Words found;
    if (!recogniser.recogniseWords(region.filePath, found)) {
        if (!recogniser.error().empty()) context_.setLastError(recogniser.error());
        return false;
    }
    RegionWords::Placement placement;
    placement.region = region.rect;
    placement.recognised = found.recognised;
    placement.saved = found.saved;
    placement.dpi = dpi;
    placement.scale = scale;
    placement.regionRelative = regionRelative;
    placement.verticalOffset = context_.page().verticalOffset;
    placement.fontName = OcrLanguage::fontFor(language);
    RegionWords::append(found.words, placement, lines);
    return !observer_.cancelled();
}

} // namespace veldar
