#pragma once

#include "engine/assembly/PictureRecogniser.h"
#include "targets/SharedOcrObserver.h"

namespace veldar {

class JobContext;

/// The engine's picture recogniser on Tesseract, with the language data of the program
/// folder's "tessdata". Follows the job's progress span and cancel flag. Keeps the job context
/// (which outlives it); used on the conversion thread.
class TesseractRecogniser : public PictureRecogniser
{
public:
    explicit TesseractRecogniser(JobContext& context);

    bool RecogniseRegion(const PictureRegion& region, const QByteArray& language,
                         std::vector<TextLine>& lines, bool regionRelative, float dpi,
                         float scale) override;
    std::string problem(const QByteArray& language) const override;

private:
    JobContext& context_;
    SharedOcrObserver observer_;
};

} // namespace veldar
