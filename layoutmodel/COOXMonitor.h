#pragma once

namespace veldar {

/// What a long save asks of and reports to whoever started it. The engine passes one that
/// reads its cancel flag and moves its progress value; the defaults never cancel and report
/// nothing. Called on the conversion thread.
class COOXMonitor
{
public:
    virtual ~COOXMonitor() = default;
    /// True when the user asked to stop: the save then fails.
    virtual bool cancelled() const { return false; }
    /// `done` of `total` pages are written.
    virtual void pagesWritten(int done, int total) { (void)done, (void)total; }
};

} // namespace veldar
