#include "targets/OutputTargetFactory.h"

#include "engine/ConvTypes.h"
#include "targets/HtmlOutput.h"
#include "targets/EpubOutput.h"
#include "targets/ImageOutput.h"
#include "targets/OfficeOutput.h"
#include "targets/TextOutput.h"

namespace veldar {

std::unique_ptr<OutputTarget> createOutputTarget(unsigned char mode, JobContext& context)
{
    switch (mode) {
    case ModeImage:
        return std::make_unique<ImageOutput>(context);
    case ModeWord:
        return std::make_unique<OfficeOutput>(context, OfficeVariant::Word);
    case ModeExcel:
        return std::make_unique<OfficeOutput>(context, OfficeVariant::Excel);
    case ModeHtml:
        return std::make_unique<HtmlOutput>(context);
    case ModePowerPoint:
        return std::make_unique<OfficeOutput>(context, OfficeVariant::PowerPoint);
    case ModeEpub:
        return std::make_unique<EpubOutput>(context);
    case ModeText:
        return std::make_unique<TextOutput>(context);
    default:
        return nullptr;
    }
}

} // namespace veldar
