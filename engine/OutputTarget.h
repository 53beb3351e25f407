#pragma once

namespace veldar {

struct ConvFileInfo;
struct ConvOptions;

/// The writer of one target format, driven page by page by the engine: begin() once per job,
/// convertPage() for each listed page, end() when every page went well. After an error or a
/// cancel, end() is not called and abandon() discards whatever was staged. The engine keeps
/// a target for its whole life, so begin() starts every job afresh.
class OutputTarget
{
public:
    virtual ~OutputTarget() = default;

    /// `pageCount` is the number of listed pages. False: the output cannot be started.
    virtual bool begin(const ConvFileInfo& job, const ConvOptions& options, int pageCount) = 0;
    /// `position` is 1-based in the page list, `page` the 1-based page number.
    virtual bool convertPage(const ConvFileInfo& job, int position, int page,
                             const ConvOptions& options) = 0;
    /// Finishes the output; false when it could not be written completely.
    virtual bool end(const ConvFileInfo& job) = 0;
    /// Drops an unfinished output; the previous file, if any, stays as it was.
    virtual void abandon() {}
};

} // namespace veldar
