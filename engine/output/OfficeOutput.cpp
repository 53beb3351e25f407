/*
 * Drives the engine's shared Office converter for one Word, Excel or PowerPoint job. begin
 * attaches the progress monitor and starts the document. convertPage sends each page through a
 * sheet converter for Excel and through an Office page converter otherwise. end saves the
 * document. Because the converter belongs to the engine, end and abandon both detach the monitor,
 * and abandon discards any unsaved document.
 */
#include "OfficeOutput.h"

#include "../ConvEngine.h"
#include "../assembly/PictureRecogniser.h"
#include "engine/assembly/SheetPageConverter.h"
#include "office/COOXConverter.h"

namespace veldar {

namespace {

int targetOf(OfficeVariant variant)
{
    switch (variant) {
    case OfficeVariant::Word:
        return TargetWord;
    case OfficeVariant::Excel:
        return TargetExcel;
    // Every variant other than Word and Excel maps to PowerPoint.
    default:
        return TargetPowerPoint;
    }
}

} // namespace

OfficeOutput::OfficeOutput(ConvEngine& engine, OfficeVariant variant, PictureRecogniser* recogniser)
    : engine_(engine), variant_(variant), target_(targetOf(variant)), recogniser_(recogniser),
      builder_(engine.officeConverter(), target_), monitor_(convShared())
{
}

OfficeOutput::~OfficeOutput()
{
    abandon();
}

bool OfficeOutput::begin(const ConvFileInfo& job, const ConvOptions& options, int pageCount)
{
    // Unlike the EPUB output, any OCR request without a recogniser fails here, whatever the other
    // options.
    if (options.ocrEnabled && !recogniser_) {
        engine_.setLastError(kOcrNotAvailable);
        return false;
    }
    COOXConverter& converter = engine_.officeConverter();
    converter.SetMonitor(&monitor_);
    // Kept for the sheet converter, which receives the page count with every page.
    pageCount_ = pageCount;
    // A negative result means the converter could not start the document.
    if (converter.BeginDocument(target_, pageCount, job.outputPath, options.excelSheetPerPage,
                                options.excelWithoutFormatting) < 0) {
        engine_.setLastError("cannot start the document");
        return false;
    }
    return true;
}

bool OfficeOutput::convertPage(const ConvFileInfo&, int position, int page,
                               const ConvOptions& options)
{
    if (variant_ == OfficeVariant::Excel)
        return SheetPageConverter(engine_, builder_, recogniser_)
            .convert(position, page, pageCount_, options);
    return OfficePageConverter(engine_, builder_, variant_, recogniser_)
        .convert(position, page, options);
}

bool OfficeOutput::end(const ConvFileInfo& job)
{
    COOXConverter& converter = engine_.officeConverter();
    const bool ok = converter.SaveDocument(target_, job.outputPath);
    converter.SetMonitor(nullptr);
    // A cancelled job keeps whatever error the cancellation left instead of reporting a write
    // failure.
    if (!ok && !convShared().cancelled())
        engine_.setLastError("cannot write " + job.outputPath.toStdString());
    return ok;
}

void OfficeOutput::abandon()
{
    COOXConverter& converter = engine_.officeConverter();
    converter.DiscardDocument();
    converter.SetMonitor(nullptr);
}

} // namespace veldar
