#pragma once

#include "common/PageRecords.h"

#include <atomic>
#include <vector>

namespace veldar {

class PageProgress;
class PictureRecogniser;

/// Recognises the words in every picture of a page that is an OCR candidate and not already a
/// shape with text. A picture in which words are found becomes a text block (type 3) that
/// keeps them as its own lines, relative to its top-left, in pixels at `dpi` ÷ `scale`.
/// The progress moves picture by picture through the OCR share of the page.
///
/// False when a recognition failed or the job was cancelled (the page then ends early).
/// Runs on the conversion thread.
bool RecognisePictures(PictureRecogniser& recogniser, std::vector<PictureRegion>& pictures,
                       float dpi, float scale, PageProgress& progress,
                       const std::atomic<unsigned char>* cancel);

} // namespace veldar
