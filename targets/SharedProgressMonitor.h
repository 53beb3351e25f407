#pragma once

#include "layoutmodel/COOXMonitor.h"

namespace veldar {

struct ConvShared;

/// Lets a document save follow the job: it stops when the user cancels, and moves the
/// progress value through the current page span (the driver's 90–100 during the save) as
/// pages are written. Used on the conversion thread.
class SharedProgressMonitor : public COOXMonitor
{
public:
    explicit SharedProgressMonitor(ConvShared& shared) : shared_(shared) {}

    bool cancelled() const override;
    void pagesWritten(int done, int total) override;

private:
    ConvShared& shared_;
};

} // namespace veldar
