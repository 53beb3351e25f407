#pragma once

#include "ocr/OcrObserver.h"

namespace veldar {

class JobContext;

/// Lets a recognition follow the running job: its progress moves the job's progress value
/// inside the current page span, and it stops when the user cancels. Looks the job up at every
/// call, since the target that owns it outlives its jobs. Used on the conversion thread.
class JobOcrObserver : public OcrObserver
{
public:
    explicit JobOcrObserver(JobContext& context) : context_(context) {}

    void progress(float share) override;
    bool cancelled() const override;

private:
    JobContext& context_;
};

} // namespace veldar
