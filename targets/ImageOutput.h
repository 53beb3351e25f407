#pragma once

#include "engine/OutputTarget.h"

#include <QString>

namespace veldar {

class JobContext;

/// Pictures ("images"): each selected page rendered whole at 300 dpi as "<name>-<page>.<ext>",
/// or, when the options ask for the pages' images instead, each image of the pages as
/// "<name>-<page>(<i>).<ext>", all in the job's output folder and named after the job's
/// display name. Files already written stay when a later page fails.
///
/// Lives as long as the engine, on the conversion thread.
class ImageOutput : public OutputTarget
{
public:
    /// The pages' resolution.
    static constexpr float kPageDpi = 300;

    explicit ImageOutput(JobContext& context);

    bool begin(const ConvFileInfo& job, const ConvOptions& options, int pageCount) override;
    /// False when the page could not be read or one of its pictures could not be saved.
    /// Throws MuError when the page picture cannot be written ("File Open Error : <path>").
    bool convertPage(const ConvFileInfo& job, int position, int page,
                     const ConvOptions& options) override;
    bool end(const ConvFileInfo& job) override;

    /// "<name>-<page, at least 4 digits>.<extension>".
    static QString pagePictureName(const QString& name, int page, const QString& extension);

private:
    JobContext& context_;
};

} // namespace veldar
