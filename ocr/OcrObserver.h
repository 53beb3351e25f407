#pragma once

namespace veldar {

/// What a recognition reports to the job that asked for it, and how it learns that it should
/// stop. Called on the thread that recognises.
class OcrObserver
{
public:
    virtual ~OcrObserver() = default;

    /// Moves the job's progress to `share` (0–1) of the current progress span.
    virtual void progress(float share) = 0;
    /// True once the user asked to stop.
    virtual bool cancelled() const = 0;
};

} // namespace veldar
