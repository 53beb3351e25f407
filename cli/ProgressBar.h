#pragma once

#include <QString>

namespace veldar::cli {

/// A one-line progress bar on the terminal's error stream; silent when that is not a
/// terminal (pipes, logs, tests).
class ProgressBar
{
public:
    explicit ProgressBar(bool enabled);
    /// Redraws the bar for `label` at `percent` (0–100).
    void show(const QString& label, float percent);
    /// Clears the bar's line.
    void finish();

private:
    bool enabled_;
    bool drawn_ = false;
};

} // namespace veldar::cli
