#include "targets/OfficeOutput.h"

#include "engine/ConvShared.h"
#include "engine/ConvTypes.h"
#include "engine/JobContext.h"
#include "engine/assembly/PictureRecogniser.h"
#include "office/COOXConverter.h"

namespace veldar {

namespace {

int targetOf(OfficeVariant variant)
{
    return variant == OfficeVariant::Word ? TargetWord : TargetPowerPoint;
}

} // namespace

OfficeOutput::OfficeOutput(JobContext& context, OfficeVariant variant,
                           PictureRecogniser* recogniser)
    : context_(context), converter_(std::make_unique<COOXConverter>()), variant_(variant),
      target_(targetOf(variant)), recogniser_(recogniser), builder_(*converter_, target_),
      monitor_(context.shared())
{
}

OfficeOutput::~OfficeOutput()
{
    abandon();
}

bool OfficeOutput::begin(const ConvFileInfo&, const ConvOptions& options, int pageCount)
{
    if (options.ocrEnabled && !recogniser_) {
        context_.setLastError(kOcrNotAvailable);
        return false;
    }
    COOXConverter& converter = *converter_;
    converter.SetMonitor(&monitor_);
    if (converter.BeginDocument(target_, pageCount) < 0) {
        context_.setLastError("cannot start the document");
        return false;
    }
    return true;
}

bool OfficeOutput::convertPage(const ConvFileInfo&, int position, int page,
                               const ConvOptions& options)
{
    return PageAssembler(context_, builder_, variant_, recogniser_)
        .convert(position, page, options);
}

bool OfficeOutput::end(const ConvFileInfo& job)
{
    COOXConverter& converter = *converter_;
    const bool ok = converter.SaveDocument(target_, job.outputPath);
    converter.SetMonitor(nullptr);
    if (!ok && !context_.shared().cancelled())
        context_.setLastError("cannot write " + job.outputPath.toStdString());
    return ok;
}

void OfficeOutput::abandon()
{
    COOXConverter& converter = *converter_;
    converter.DiscardDocument();
    converter.SetMonitor(nullptr);
}

} // namespace veldar
