#pragma once

#include "ocr/OcrObserver.h"

namespace veldar {

struct ConvShared;

/// Lets a recognition follow the job: its progress moves the job's progress value inside the
/// current page span, and it stops when the user cancels. Used on the conversion thread.
class SharedOcrObserver : public OcrObserver
{
public:
    explicit SharedOcrObserver(ConvShared& shared) : shared_(shared) {}

    void progress(float share) override;
    bool cancelled() const override;

private:
    ConvShared& shared_;
};

} // namespace veldar
