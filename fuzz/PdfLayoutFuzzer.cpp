// Extraction and layout analysis of the first page (text lines, pictures, rules, bands, grids,
// floating text) as the Word output runs them, with a builder that keeps nothing: only the
// engine is under test.
#include "engine/ConvEngine.h"
#include "engine/OutputTarget.h"
#include "engine/assembly/PageAssembler.h"
#include "engine/assembly/PageBuilder.h"
#include "fuzz/FuzzLimits.h"
#include "fuzz/FuzzScratch.h"

#include <QFile>

#include <cstdint>

using namespace veldar;

namespace {

// Accepts every image, table, text flow and text block and stores nothing. Each add returns true,
// so the assembler goes on as though the element had been placed.
class DiscardingBuilder : public PageBuilder
{
public:
    void BeginPage(int, float, int, int) override {}
    bool AddImage(const PixelRect&, float, const EncodedPicture&, uint8_t) override
    {
        return true;
    }
    bool AddTable(const TableInput&, int, float) override { return true; }
    bool AddTextFlow(const std::vector<TextLine>&, const std::vector<GridCell>&, const PixelRect&,
                     bool) override
    {
        return true;
    }
    bool AddTextBlock(const std::vector<TextLine>&, const std::vector<GridCell>&, const CRect&,
                      float) override
    {
        return true;
    }
};

// A target whose begin and end do nothing and succeed. Each page is run through a PageAssembler
// for Word output into the discarding builder, so extraction and layout analysis are all that
// happen.
class LayoutTarget : public OutputTarget
{
public:
    explicit LayoutTarget(JobContext& context) : context_(context) {}
    bool begin(const ConvFileInfo&, const ConvOptions&, int) override { return true; }
    bool convertPage(const ConvFileInfo&, int position, int page,
                     const ConvOptions& options) override
    {
        return PageAssembler(context_, builder_, OfficeVariant::Word, nullptr)
            .convert(position, page, options);
    }
    bool end(const ConvFileInfo&) override { return true; }

private:
    JobContext& context_;
    DiscardingBuilder builder_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzScratch scratch;
    // The factory ignores the format key and gives every job a LayoutTarget bound to that job's
    // context.
    static ConvEngine engine{QString(), [](const FormatKey&, JobContext& context) {
                                 return std::unique_ptr<OutputTarget>(new LayoutTarget(context));
                             }};
    // The limits are set again before each input, ahead of the conversion that must stay under
    // them.
    engine.setLimits(fuzzLimits());
    ConvFileInfo job;
    job.sourcePath = scratch.write(data, size, QStringLiteral("in.pdf"));
    job.outputPath = scratch.path(QStringLiteral("out"));
    job.format = "docx";
    // Only the first page is converted; the output path is handed over but nothing is written to
    // it.
    job.pageSelection = "1";
    engine.ConvertDocument(job, ConvOptions());
    return 0;
}
