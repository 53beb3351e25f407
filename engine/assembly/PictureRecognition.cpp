/*
 * Runs OCR over a page's picture regions through the PictureRecogniser seam. Both entry points
 * share one loop. It counts the wanted regions, narrows the progress span picture by picture, and
 * turns each region with words into a text block. RecognisePictures then erases the words from
 * their pictures. RecognisePicturesIntoText instead moves the words into the page's lines and
 * drops the pictures. PictureDpiFor and RecogniserReady let callers choose the picture resolution
 * and refuse OCR before a page is read.
 */
#include "engine/assembly/PictureRecognition.h"

#include "common/Units.h"
#include "engine/ConvTypes.h"
#include "engine/JobContext.h"
#include "engine/assembly/PageProgress.h"
#include "engine/assembly/PictureRecogniser.h"
#include "engine/assembly/WordEraser.h"
#include "engine/layout/LayoutGeometry.h"

namespace veldar {

namespace {

bool wanted(const PictureRegion& region)
{
    // Text blocks already carry text from their shape, so only other OCR candidates are read.
    return region.type != PictureTextBlock && region.ocrCandidate;
}

// `erase`: the pictures are shown with their words, which then leave the pictures.
bool recognise(PictureRecogniser& recogniser, const ConvOptions& options,
               std::vector<PictureRegion>& pictures, float dpi, float scale,
               PageProgress& progress, const std::atomic<unsigned char>* cancel, bool erase)
{
    recogniser.setAccurate(options.ocrAccurate != 0);
    // Counted first so that enterPicture can divide the OCR share evenly among the pictures
    // actually read.
    int count = 0;
    for (const PictureRegion& region : pictures)
        count += wanted(region);
    int k = 0;
    for (PictureRegion& region : pictures) {
        if (!wanted(region)) continue;
        // Checked before each picture. An early return leaves the narrowed span for finish or the
        // PageProgress destructor to restore.
        if (cancelled(cancel)) return false;
        progress.enterPicture(k++, count);
        std::vector<TextLine> words;
        if (!recogniser.RecogniseRegion(region, options.ocrLanguage, words, true, dpi, scale))
            return false;
        // A picture in which no word is found stays a plain picture.
        if (words.empty()) continue;
        region.type = PictureTextBlock;
        region.textLines = std::make_unique<std::vector<TextLine>>(std::move(words));
        // A picture that cannot be rewritten keeps its words: shown twice, but not lost.
        if (erase) WordEraser::eraseFromPicture(region);
    }
    // Reached only when every picture was read; a cancel set during the last one still fails the
    // page.
    progress.leavePictures();
    return !cancelled(cancel);
}

} // namespace

bool RecognisePictures(PictureRecogniser& recogniser, const ConvOptions& options,
                       std::vector<PictureRegion>& pictures, float dpi, float scale,
                       PageProgress& progress, const std::atomic<unsigned char>* cancel)
{
    return recognise(recogniser, options, pictures, dpi, scale, progress, cancel, true);
}

bool RecognisePicturesIntoText(PictureRecogniser& recogniser, const ConvOptions& options,
                               std::vector<PictureRegion>& pictures, std::vector<TextLine>& lines,
                               float dpi, PageProgress& progress,
                               const std::atomic<unsigned char>* cancel)
{
    // Scale 1 keeps the words in pixels at dpi, the unit of the page lines. Nothing is erased,
    // because the pictures are dropped below.
    const bool ok = recognise(recogniser, options, pictures, dpi, 1, progress, cancel, false);
    for (PictureRegion& region : pictures) {
        if (region.type != PictureTextBlock || !region.textLines) continue;
        for (TextLine& line : *region.textLines) {
            // Words come relative to the region, so its left and top are added. A word at 5,7 in a
            // region at 100,200 lands at 105,207.
            translateLine(line, region.rect.left, region.rect.top);
            lines.push_back(std::move(line));
        }
    }
    // Dropped whether or not recognition succeeded; after a failure, regions not yet read go too.
    pictures.clear();
    return ok;
}

float PictureDpiFor(const ConvOptions& options)
{
    // Full page resolution needs both OCR and accuracy on; accuracy alone with OCR off changes
    // nothing.
    return options.ocrEnabled && options.ocrAccurate ? units::kPageDpi : units::kPictureDpi;
}

bool RecogniserReady(JobContext& context, const ConvOptions& options,
                     const PictureRecogniser* recogniser)
{
    if (!options.ocrEnabled) return true;
    // With OCR asked for and no recogniser, the error is the fixed not-available message.
    std::string problem = recogniser ? recogniser->problem(options.ocrLanguage)
                                     : std::string(kOcrNotAvailable);
    if (problem.empty()) return true;
    context.setLastError(std::move(problem));
    return false;
}

} // namespace veldar
