#pragma once

#include "engine/assembly/PictureRecogniser.h"
#include "targets/JobOcrObserver.h"

#include <memory>

namespace veldar {

class ImageRecogniser;
class JobContext;

/// The engine's picture recogniser on Tesseract, with the language data of the program
/// folder's "tessdata". One Tesseract instance serves every picture while the language and
/// the quality stay the same (opening one takes longer than reading a small picture).
/// Follows the job's progress span and cancel flag. Keeps the job context (which outlives it);
/// used on the conversion thread.
class TesseractRecogniser : public PictureRecogniser
{
public:
    explicit TesseractRecogniser(JobContext& context);
    ~TesseractRecogniser() override;

    bool RecogniseRegion(PictureRegion& region, const QByteArray& language,
                         std::vector<TextLine>& lines, bool regionRelative, float dpi,
                         float scale) override;
    void setAccurate(bool accurate) override { accurate_ = accurate; }
    std::string fontFor(const QByteArray& language) const override;
    std::string problem(const QByteArray& language) const override;

private:
    /// The instance for `language` at the quality asked for, made anew when either changed.
    ImageRecogniser& recogniserFor(const QByteArray& language);

    JobContext& context_;
    JobOcrObserver observer_;
    bool accurate_ = false;
    std::unique_ptr<ImageRecogniser> recogniser_;
};

} // namespace veldar
