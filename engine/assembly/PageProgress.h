#pragma once

namespace veldar {

struct JobControl;

/// Moves the job's progress value through the fixed steps of one page of the Office and EPUB
/// assembly, inside the page span the driver set (S to E): after extraction S + 40 % of the
/// span (10 % with OCR), during OCR picture k of m the span itself narrows to its share of
/// the next 70 %, after OCR 80 %, with OCR 90 % once the text is ready, and E at the end or
/// at an early end. Used on the conversion thread.
class PageProgress
{
public:
    // Shares of the page span.
    static constexpr float kExtracted = 0.4f;
    static constexpr float kExtractedWithOcr = 0.1f;
    static constexpr float kOcrShare = 0.7f;
    static constexpr float kRecognised = 0.8f;
    static constexpr float kTextReadyWithOcr = 0.9f;

    /// Takes the current page span of `shared`.
    explicit PageProgress(JobControl& shared);
    /// Restores the page span when an OCR picture narrowed it.
    ~PageProgress();
    PageProgress(const PageProgress&) = delete;
    PageProgress& operator=(const PageProgress&) = delete;

    /// Progress value := S + D × `share`.
    void reach(float share);
    /// Narrows the page span to picture `k` (0-based) of `m` of the OCR share, so that the
    /// recogniser's own progress moves inside it.
    void enterPicture(int k, int m);
    /// Restores the page span.
    void leavePictures();
    /// Progress value := E.
    void finish();

private:
    JobControl& shared_;
    float start_;
    float end_;
};

} // namespace veldar
