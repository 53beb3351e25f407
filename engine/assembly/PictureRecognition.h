#pragma once

#include "common/PageRecords.h"

#include <QByteArray>

#include <atomic>
#include <vector>

namespace veldar {

class JobContext;
class PageProgress;
class PictureRecogniser;
struct ConvOptions;

/// Recognises, in the language of `options` (and at the quality they ask), the words in every
/// picture of a page that is an OCR candidate
/// and not already a shape with text. A picture in which words are found becomes a text
/// block (type 3) that keeps them as its own lines, relative to its top-left, in pixels at
/// `dpi` ÷ `scale`, and its picture file loses the words (WordEraser), so that the page shows
/// each word once. The progress moves picture by picture through the OCR share of the page.
///
/// False when a recognition failed or the job was cancelled (the page then ends early).
/// Runs on the conversion thread.
bool RecognisePictures(PictureRecogniser& recogniser, const ConvOptions& options,
                       std::vector<PictureRegion>& pictures, float dpi, float scale,
                       PageProgress& progress, const std::atomic<unsigned char>* cancel);

/// RecognisePictures for outputs that show the words with the page's own text rather than in
/// their pictures: the words are appended to `lines` where they stand on the page, in picture
/// order; the picture files are removed and the pictures dropped, whatever the outcome.
bool RecognisePicturesIntoText(PictureRecogniser& recogniser, const ConvOptions& options,
                               std::vector<PictureRegion>& pictures, std::vector<TextLine>& lines,
                               float dpi, PageProgress& progress,
                               const std::atomic<unsigned char>* cancel);

/// The resolution to save a page's pictures at for `options`: the page's own when they are
/// to be recognised at full quality, else the small one the documents show.
float PictureDpiFor(const ConvOptions& options);

/// False, with the job's error set, when `options` ask for OCR and there is no recogniser or
/// it cannot read the job's language: such a page cannot be converted as asked.
bool RecogniserReady(JobContext& context, const ConvOptions& options,
                     const PictureRecogniser* recogniser);

} // namespace veldar
