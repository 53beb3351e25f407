#pragma once

#include "layoutmodel/COOXMonitor.h"

namespace veldar {

class JobContext;

/// Lets a document save follow the running job: it stops when the user cancels, and moves the
/// progress value through the current page span (the driver's 90–100 during the save) as
/// pages are written. Looks the job up at every call, since the target that owns it outlives
/// its jobs. Used on the conversion thread.
class JobProgressMonitor : public COOXMonitor
{
public:
    explicit JobProgressMonitor(JobContext& context) : context_(context) {}

    bool cancelled() const override;
    void pagesWritten(int done, int total) override;

private:
    JobContext& context_;
};

} // namespace veldar
