/*
 * Maps a conversion mode to the output target that writes it. The Word, Excel, PowerPoint, HTML,
 * EPUB and text targets each get their own TesseractRecogniser bound to the same context. The two
 * image targets get no recogniser. Any other mode yields null.
 */
#include "targets/OutputTargetFactory.h"

#include "engine/ConvTypes.h"
#include "targets/EpubOutput.h"
#include "targets/HtmlOutput.h"
#include "targets/ImageOcrOutput.h"
#include "targets/ImageOutput.h"
#include "targets/OfficeOutput.h"
#include "targets/TesseractRecogniser.h"
#include "targets/TextOutput.h"

namespace veldar {

std::unique_ptr<OutputTarget> createOutputTarget(unsigned char mode, JobContext& context)
{
    // The recogniser is built only inside the cases that call this, so image outputs never create
    // one.
    auto recogniser = [&context] { return std::make_unique<TesseractRecogniser>(context); };
    switch (mode) {
    case ModeImage:
        return std::make_unique<ImageOutput>(context);
    case ModeWord:
        return std::make_unique<OfficeOutput>(context, OfficeVariant::Word, recogniser());
    case ModeExcel:
        return std::make_unique<OfficeOutput>(context, OfficeVariant::Excel, recogniser());
    case ModeHtml:
        return std::make_unique<HtmlOutput>(context, recogniser());
    case ModePowerPoint:
        return std::make_unique<OfficeOutput>(context, OfficeVariant::PowerPoint, recogniser());
    case ModeEpub:
        return std::make_unique<EpubOutput>(context, recogniser());
    case ModeText:
        return std::make_unique<TextOutput>(context, recogniser());
    case ModeOcrImage:
        return std::make_unique<ImageOcrOutput>(context);
    default:
        return nullptr;
    }
}

} // namespace veldar
