/*
 * Records what page assembly asks of its builder so that tests can inspect the calls. runWordPages
 * builds a ConvEngine whose target factory returns an AssemblyTarget, so each page of the job goes
 * through PageAssembler with the caller's RecordingBuilder and optional recogniser. The target
 * also appends each page's success to the run's pageResults. Every builder override fills a
 * BuilderCall and passes it through record, which stamps the job's progress while runWordPages has
 * set builder.control, then fires the onCall hook. FakeRecogniser stands in for OCR: it appends
 * its fixed words and counts how often it is asked.
 */
#include "tests/engine/assembly/AssemblyTestSupport.h"

#include "engine/ConvEngine.h"
#include "engine/JobContext.h"
#include "engine/assembly/PageAssembler.h"
#include "targets/FormatRegistry.h"

#include <QFile>

namespace veldar::test {

namespace {

// Joins the spans of each referenced line, with a '\n' between lines. Cells whose hasText is not
// GridCellOneLine are skipped and add no separator, so refs [one-line "A", other, one-line "B"]
// give "A\nB". Empty refs give an empty string.
std::u16string textOf(const std::vector<TextLine>& lines, const std::vector<GridCell>& refs)
{
    std::u16string text;
    for (const GridCell& ref : refs) {
        if (ref.hasText != GridCellOneLine) continue;
        if (!text.empty()) text += u'\n';
        for (const TextSpan& span : lines[ref.textIndex].spans)
            text += span.text;
    }
    return text;
}

// Runs the Word page converter on each page, as the Office output does, with a test builder.
class AssemblyTarget : public OutputTarget
{
public:
    AssemblyTarget(JobContext& engine, RecordingBuilder& builder, PictureRecogniser* recogniser,
                   std::vector<bool>& results)
        : engine_(engine), builder_(builder), recogniser_(recogniser), results_(results)
    {
    }
    bool begin(const ConvFileInfo&, const ConvOptions&, int) override { return true; }
    // Makes a fresh PageAssembler for each page, always with the Word variant. Outcomes are pushed
    // in call order, so results.size() counts the pages converted.
    bool convertPage(const ConvFileInfo&, int position, int page,
                     const ConvOptions& options) override
    {
        const bool ok = PageAssembler(engine_, builder_, OfficeVariant::Word, recogniser_)
                            .convert(position, page, options);
        results_.push_back(ok);
        return ok;
    }
    bool end(const ConvFileInfo&) override { return true; }

private:
    JobContext& engine_;
    RecordingBuilder& builder_;
    PictureRecogniser* recogniser_;
    std::vector<bool>& results_;
};

} // namespace

void RecordingBuilder::record(BuilderCall call)
{
    // Outside runWordPages control is null, so progress is 0.
    call.progress = control ? control->progress() : 0;
    calls.push_back(call);
    // The hook runs after the call is stored, so a hook that cancels the job still leaves that
    // call in calls.
    if (onCall) onCall(calls.back());
}

std::vector<BuilderCall> RecordingBuilder::of(BuilderCall::Kind kind) const
{
    std::vector<BuilderCall> out;
    for (const BuilderCall& c : calls)
        if (c.kind == kind) out.push_back(c);
    return out;
}

std::u16string RecordingBuilder::allText() const
{
    std::u16string text;
    for (const BuilderCall& c : calls)
        if (!c.text.empty()) text += c.text + u'\n';
    return text;
}

void RecordingBuilder::BeginPage(int, float resolution, int width, int height)
{
    BuilderCall c;
    c.kind = BuilderCall::BeginPage;
    c.rect = {0, 0, width, height};
    c.resolution = resolution;
    record(c);
}

bool RecordingBuilder::AddImage(const PixelRect& rect, float resolution,
                                const EncodedPicture& picture, uint8_t behindText)
{
    BuilderCall c;
    c.kind = BuilderCall::AddImage;
    c.rect = rect;
    c.resolution = resolution;
    c.behindText = behindText;
    c.picture = picture;
    record(c);
    // An empty picture reports failure, so tests can make the assembler see an image add that
    // fails.
    return !picture.empty();
}

bool RecordingBuilder::AddTable(const TableInput& table, int leftPx, float resolution)
{
    BuilderCall c;
    c.kind = BuilderCall::AddTable;
    // Only the table's left edge is kept; the other rect fields keep their defaults.
    c.rect.left = leftPx;
    c.resolution = resolution;
    c.text = textOf(table.lines, table.cells);
    record(c);
    return true;
}

bool RecordingBuilder::AddTextFlow(const std::vector<TextLine>& lines,
                                   const std::vector<GridCell>& refs, const PixelRect& band,
                                   bool isLastRegion)
{
    BuilderCall c;
    c.kind = BuilderCall::AddTextFlow;
    c.rect = band;
    c.lastRegion = isLastRegion;
    c.text = textOf(lines, refs);
    record(c);
    return true;
}

bool RecordingBuilder::AddTextBlock(const std::vector<TextLine>& lines,
                                    const std::vector<GridCell>& refs, const CRect& rectTwips,
                                    float scale)
{
    BuilderCall c;
    c.kind = BuilderCall::AddTextBlock;
    c.twips = rectTwips;
    c.scale = scale;
    c.text = textOf(lines, refs);
    record(c);
    return true;
}

bool FakeRecogniser::RecogniseRegion(PictureRegion&, const QByteArray&,
                                     std::vector<TextLine>& lines, bool, float, float scale)
{
    // The count and the scale are updated before the fail check, so failed requests are counted
    // too.
    ++asked;
    askedScale = scale;
    if (fail) return false;
    // Appends to whatever the caller already has in lines rather than replacing it; on failure
    // lines is left as it was.
    lines.insert(lines.end(), words.begin(), words.end());
    return true;
}

AssemblyRun runWordPages(const std::string& pdf, RecordingBuilder& builder,
                         const ConvOptions& options, PictureRecogniser* recogniser)
{
    AssemblyRun run;
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    engine.setTargetFactory([&](const FormatKey&, JobContext& e) {
        return std::make_unique<AssemblyTarget>(e, builder, recogniser, run.pageResults);
    });
    ConvFileInfo job;
    job.sourcePath = QString::fromStdString(pdf);
    job.format = "docx";
    JobControl control;
    // control is a local, so the pointer is set only for this job and cleared once it returns,
    // which keeps the builder from holding a dangling pointer.
    builder.control = &control;
    const ConvResult result = engine.ConvertDocument(job, options, control);
    builder.control = nullptr;
    run.result = result.code;
    run.progressAfter = control.progress();
    run.error = result.message;
    return run;
}

} // namespace veldar::test
