// Opening a PDF and counting its pages: the parser, the cross-reference repair, the page tree.
#include "engine/ConvEngine.h"
#include "fuzz/FuzzLimits.h"
#include "fuzz/FuzzScratch.h"

#include <cstdint>

using namespace veldar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzScratch scratch;
    static ConvEngine engine{QString()};
    engine.setLimits(fuzzLimits());
    uint8_t encrypted = 0;
    engine.CountPages(scratch.write(data, size, QStringLiteral("in.pdf")), QByteArray(), encrypted);
    return 0;
}
