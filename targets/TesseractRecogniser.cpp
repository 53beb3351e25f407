/*
 * Implements picture recognition on a cached ImageRecogniser, which is rebuilt only when the
 * language or the accurate flag changes. RecogniseRegion gets that instance and measures the
 * picture's resolution. It then recognises the words and hands them, with their placement data, to
 * RegionWords, which appends text lines. The observer routes progress and cancel checks through
 * the job context.
 */
#include "targets/TesseractRecogniser.h"

#include "engine/JobContext.h"
#include "engine/PageContent.h"
#include "ocr/ImageRecogniser.h"
#include "ocr/OcrLanguage.h"
#include "ocr/RegionWords.h"

#include "common/Units.h"

namespace veldar {

namespace {

// The resolution a region's picture was rendered at, from its pixels and its size in points.
float pictureDpiOf(const PictureRegion& region)
{
    // Falls back to units::kPictureDpi when the picture or the region has no width, avoiding a
    // division by zero. Otherwise the result is pixels times points per inch over the width in
    // points: 600 pixels across 144 points at 72 points per inch gives 300.
    if (region.picture.width <= 0 || region.widthPoints() <= 0) return units::kPictureDpi;
    return float(region.picture.width) * float(units::kPointsPerInch) / region.widthPoints();
}

} // namespace

TesseractRecogniser::TesseractRecogniser(JobContext& context)
    : context_(context), observer_(context)
{
}

TesseractRecogniser::~TesseractRecogniser() = default;

ImageRecogniser& TesseractRecogniser::recogniserFor(const QByteArray& language)
{
    const auto mode = accurate_ ? ImageRecogniser::Mode::Accurate : ImageRecogniser::Mode::Default;
    // A new instance replaces the old one when there is none yet or its language or mode differs;
    // otherwise the loaded one is reused.
    if (!recogniser_ || recogniser_->language() != language || recogniser_->mode() != mode)
        recogniser_ = std::make_unique<ImageRecogniser>(
            OcrLanguage::dataFolder(context_.applicationFolder()), language, &observer_, mode);
    return *recogniser_;
}

std::string TesseractRecogniser::fontFor(const QByteArray& language) const
{
    return OcrLanguage::fontFor(language);
}

std::string TesseractRecogniser::problem(const QByteArray& language) const
{
    return OcrLanguage::jobProblem(OcrLanguage::dataFolder(context_.applicationFolder()), language);
}

bool TesseractRecogniser::RecogniseRegion(PictureRegion& region, const QByteArray& language,
                                          std::vector<TextLine>& lines, bool regionRelative,
                                          float dpi, float scale)
{
    ImageRecogniser& recogniser = recogniserFor(language);
    ImageRecogniser::Words found;
    // Before the recognition, which may shrink the picture.
    const float pictureDpi = pictureDpiOf(region);
    if (!recogniser.recogniseWords(region.picture, found)) {
        // An empty error message leaves the context's last error as it was.
        if (!recogniser.error().empty()) context_.setLastError(recogniser.error());
        return false;
    }
    RegionWords::Placement placement;
    placement.region = region.rect;
    placement.recognised = found.recognised;
    placement.saved = found.saved;
    placement.enlargement = found.enlargement;
    placement.pictureDpi = pictureDpi;
    placement.dpi = dpi;
    placement.scale = scale;
    placement.regionRelative = regionRelative;
    placement.verticalOffset = context_.page().verticalOffset;
    // The same font lookup as fontFor, so recognised lines and callers agree on the font.
    placement.fontName = OcrLanguage::fontFor(language);
    RegionWords::append(found.words, placement, lines);
    // The lines are already appended when this returns false because the job was cancelled during
    // recognition.
    return !observer_.cancelled();
}

} // namespace veldar
