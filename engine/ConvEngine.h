#pragma once

#include "engine/ConvResult.h"
#include "engine/ConvTypes.h"
#include "engine/JobControl.h"
#include "engine/JobLimits.h"
#include "engine/OpenError.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veldar {

class JobContext;
class OutputTarget;

/// Converts one job at a time: opens the PDF, walks the selected pages through the output
/// target of the job's mode, and returns the job's result. Publishes its progress and watches
/// the cancel flag in the job's own JobControl, so that engines on other threads can convert
/// other jobs at the same time.
///
/// The engine knows no output format: the programs hand it a factory that makes the target
/// of a mode. Each target is made on first use and lives as long as the engine.
///
/// One object lives as long as its conversion thread. Not thread-safe: the loader and the
/// runner share one engine but never use it at the same time.
class ConvEngine
{
public:
    /// Makes the target of `format` (null when the build cannot write it). The target keeps
    /// the job context; the engine owns the target and outlives neither.
    using TargetFactory =
        std::function<std::unique_ptr<OutputTarget>(const FormatKey& format, JobContext& context)>;

    /// `applicationFolder` holds the cmap/ and tessdata/ folders.
    explicit ConvEngine(const QString& applicationFolder, TargetFactory factory = {});
    ~ConvEngine();
    ConvEngine(const ConvEngine&) = delete;
    ConvEngine& operator=(const ConvEngine&) = delete;

    /// Converts a PDF job (every format but those that read image files) under `control`. The pages are
    /// the control's page list; when it is empty, the job's page selection parsed here (and
    /// left in the control). A listed page beyond the document fails the job.
    ConvResult ConvertDocument(const ConvFileInfo& job, const ConvOptions& options,
                               JobControl& control);
    /// ConvertDocument with a control of its own: a job nobody watches or stops.
    ConvResult ConvertDocument(const ConvFileInfo& job, const ConvOptions& options);
    /// Recognises the text of an image file into a UTF-8 text file, through the target of the
    /// job's format (one that reads image files), from a copy in the scratch folder that is
    /// removed afterwards.
    ConvResult ConvertImageOcr(const ConvFileInfo& job, const ConvOptions& options,
                               JobControl& control);
    ConvResult ConvertImageOcr(const ConvFileInfo& job, const ConvOptions& options);
    /// The scratch copy of the image `sourcePath` for the `counter`-th recognised image of the
    /// process: "ocr1_00001.png" and so on.
    static QString OcrCopyPath(const QString& sourcePath, int counter);

    /// The page count, or -1 when the document cannot be opened (wrong or missing password
    /// included); `encrypted` tells whether it needs a password.
    int CountPages(const QString& sourcePath, const QByteArray& password, uint8_t& encrypted);
    /// Looks at the first pages (at most 5): `scanFlag` is 1 when the last one examined shows
    /// no text. Returns a ResultCode, or -1 when the document cannot be opened.
    int CheckScanned(const ConvFileInfo& job, const QByteArray& password, uint8_t& encrypted,
                     uint8_t& scanFlag);

    /// Turns a page selection such as "1,3,5-7" into ascending unique page numbers of a
    /// document of `total` pages. Returns the count, 0 when the selection is invalid.
    static int BuildPageList(const QByteArray& selection, int total, std::vector<int>& pages);

    /// The scratch folder for intermediate files (ends with a separator). This process's own
    /// folder, "pdf_convert-" and a random suffix in the system temporary folder (ScratchFolder).
    static QString TempFolderPath();

    /// The message of the last failure of CountPages or CheckScanned (a conversion returns
    /// its own in its ConvResult).
    const std::string& lastError() const;
    /// Why the last open of a document by CountPages or CheckScanned failed: None when it
    /// opened.
    OpenError lastOpenError() const;

    /// The limits of the jobs that start from now on (JobLimits' defaults until set). A job
    /// beyond one fails with a message that names the limit.
    void setLimits(const JobLimits& limits);

    /// Replaces the factory; targets made by the previous one are dropped. A seam for tests.
    void setTargetFactory(TargetFactory factory);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace veldar
