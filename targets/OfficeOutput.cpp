/*
 * Drives one COOXConverter through a job. begin checks the recogniser, attaches the progress
 * monitor and starts a document for the variant's target. Each page goes to a SheetAssembler for
 * Excel, or to a PageAssembler otherwise, and both write through the shared OfficePageBuilder. end
 * saves and detaches the monitor, while abandon discards the document. The builder takes the
 * converter and target at construction, so those members must be declared before it.
 */
#include "targets/OfficeOutput.h"

#include "engine/JobControl.h"
#include "engine/ConvTypes.h"
#include "engine/JobContext.h"
#include "engine/assembly/PictureRecognition.h"
#include "engine/assembly/SheetAssembler.h"
#include "office/COOXConverter.h"

namespace veldar {

namespace {

int targetOf(OfficeVariant variant)
{
    // Any variant other than Word or Excel maps to PowerPoint.
    switch (variant) {
    case OfficeVariant::Word:
        return TargetWord;
    case OfficeVariant::Excel:
        return TargetExcel;
    default:
        return TargetPowerPoint;
    }
}

} // namespace

OfficeOutput::OfficeOutput(JobContext& context, OfficeVariant variant,
                           std::unique_ptr<PictureRecogniser> recogniser)
    : context_(context), converter_(std::make_unique<COOXConverter>()), variant_(variant),
      target_(targetOf(variant)), recogniser_(std::move(recogniser)), builder_(*converter_, target_),
      monitor_(context)
{
}

// Discards any unfinished document when the target is destroyed.
OfficeOutput::~OfficeOutput()
{
    abandon();
}

bool OfficeOutput::begin(const ConvFileInfo& job, const ConvOptions& options, int pageCount)
{
    // RecogniserReady decides whether the job's OCR options can be met with the recogniser given,
    // which may be null.
    if (!RecogniserReady(context_, options, recogniser_.get())) return false;
    COOXConverter& converter = *converter_;
    converter.SetMonitor(&monitor_);
    // Kept because the sheet assembler needs the job's page count at every page.
    pageCount_ = pageCount;
    // A negative result from BeginDocument means the document could not be started.
    if (converter.BeginDocument(target_, pageCount, job.outputPath, options.excelSheetPerPage,
                                options.excelWithoutFormatting) < 0) {
        context_.setLastError("cannot start the document");
        return false;
    }
    return true;
}

bool OfficeOutput::convertPage(const ConvFileInfo&, int position, int page,
                               const ConvOptions& options)
{
    if (variant_ == OfficeVariant::Excel)
        return SheetAssembler(context_, builder_, recogniser_.get())
            .convert(position, page, pageCount_, options);
    return PageAssembler(context_, builder_, variant_, recogniser_.get())
        .convert(position, page, options);
}

bool OfficeOutput::end(const ConvFileInfo& job)
{
    COOXConverter& converter = *converter_;
    const bool ok = converter.SaveDocument(target_, job.outputPath);
    // The monitor is detached whether or not the save worked.
    converter.SetMonitor(nullptr);
    // A save that stopped because of a cancel returns false without a message, so the cancel is
    // not reported as a write failure.
    if (!ok && !context_.control().cancelled())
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
