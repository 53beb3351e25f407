#include "engine/assembly/PictureRecognition.h"

#include "engine/assembly/PageProgress.h"
#include "engine/assembly/PictureRecogniser.h"
#include "engine/layout/LayoutGeometry.h"

namespace veldar {

namespace {

bool wanted(const PictureRegion& region)
{
    return region.type != PictureTextBlock && region.ocrCandidate;
}

} // namespace

bool RecognisePictures(PictureRecogniser& recogniser, std::vector<PictureRegion>& pictures,
                       float dpi, float scale, PageProgress& progress,
                       const std::atomic<unsigned char>* cancel)
{
    int count = 0;
    for (const PictureRegion& region : pictures)
        count += wanted(region);
    int k = 0;
    for (PictureRegion& region : pictures) {
        if (!wanted(region)) continue;
        if (cancelled(cancel)) return false;
        progress.enterPicture(k++, count);
        std::vector<TextLine> words;
        if (!recogniser.RecogniseRegion(region, words, true, dpi, scale)) return false;
        if (words.empty()) continue;
        region.type = PictureTextBlock;
        region.textLines = std::make_unique<std::vector<TextLine>>(std::move(words));
    }
    progress.leavePictures();
    return !cancelled(cancel);
}

} // namespace veldar
