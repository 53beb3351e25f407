// The first page of a PDF to text and to a Word document: the text output, the Word model and
// its package, each through the engine as the programs drive it.
#include "engine/ConvEngine.h"
#include "fuzz/FuzzLimits.h"
#include "fuzz/FuzzScratch.h"
#include "targets/FormatRegistry.h"

#include <cstdint>

using namespace veldar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzScratch scratch;
    static ConvEngine engine{QString(), createOutputTarget};
    engine.setLimits(fuzzLimits());
    ConvFileInfo job;
    job.sourcePath = scratch.write(data, size, QStringLiteral("in.pdf"));
    job.pageSelection = "1";
    for (const auto& [format, output] : {std::pair{"txt", "out.txt"}, {"docx", "out.docx"}}) {
        job.format = format;
        job.outputPath = scratch.path(QString::fromLatin1(output));
        job.outputName = job.outputPath;
        engine.ConvertDocument(job, ConvOptions());
    }
    return 0;
}
