/*
 * Keeps one page's progress inside the span the driver set. For each OCR picture it narrows that
 * shared span, then puts it back in leavePictures, finish or the destructor.
 */
#include "engine/assembly/PageProgress.h"

#include "engine/JobControl.h"

namespace veldar {

PageProgress::PageProgress(JobControl& shared)
    : shared_(shared), start_(shared.pageSpanStart), end_(shared.pageSpanEnd)
{
}

PageProgress::~PageProgress()
{
    // Restores the span even when the page ends through an early return or an exception.
    leavePictures();
}

void PageProgress::reach(float share)
{
    shared_.progressValue = start_ + (end_ - start_) * share;
}

void PageProgress::enterPicture(int k, int m)
{
    if (m <= 0) return;
    const float d = end_ - start_;
    const float base = start_ + d * kExtractedWithOcr;
    // Example: with span 0–100, m = 2 and k = 1, the base is 10 and the span becomes 45–80.
    shared_.pageSpanStart = base + d * kOcrShare * float(k) / float(m);
    shared_.pageSpanEnd = base + d * kOcrShare * float(k + 1) / float(m);
    shared_.progressValue = shared_.pageSpanStart.load();
}

void PageProgress::leavePictures()
{
    shared_.pageSpanStart = start_;
    shared_.pageSpanEnd = end_;
}

void PageProgress::finish()
{
    leavePictures();
    shared_.progressValue = end_;
}

} // namespace veldar
