/*
 * Creates the output target for a job's mode byte; an unknown mode gives null.
 */
#include "OutputTarget.h"

#include "../ConvTypes.h"
#include "EpubOutput.h"
#include "ImageOutput.h"
#include "OfficeOutput.h"
#include "TextOutput.h"

namespace veldar {

std::unique_ptr<OutputTarget> createOutputTarget(unsigned char mode, ConvEngine& engine)
{
    switch (mode) {
    case ModeImage:
        return std::make_unique<ImageOutput>(engine);
    case ModeWord:
        // Only the Word variant is made here, and the Word and EPUB targets get no recogniser.
        return std::make_unique<OfficeOutput>(engine, OfficeVariant::Word);
    case ModeEpub:
        return std::make_unique<EpubOutput>(engine);
    case ModeText:
        return std::make_unique<TextOutput>(engine);
    default:
        return nullptr;
    }
}

} // namespace veldar
