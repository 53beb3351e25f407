/*
 * Draws a one-line bar on stderr by returning to the line start and overwriting it, and finish()
 * blanks that line so later output starts clean. Both do nothing unless enabled and stderr is a
 * terminal.
 */
#include "cli/ProgressBar.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace veldar::cli {

namespace {
constexpr int kBarWidth = 30;
constexpr int kLabelWidth = 36;
} // namespace

ProgressBar::ProgressBar(bool enabled) : enabled_(enabled && isatty(STDERR_FILENO)) {}

void ProgressBar::show(const QString& label, float percent)
{
    if (!enabled_) return;
    const int p = std::clamp(static_cast<int>(percent), 0, 100);
    // Example: 45 % fills 45 * 30 / 100 = 13 of 30 cells.
    const int filled = p * kBarWidth / 100;
    QString shown = label;
    // A long label keeps its end: "..." plus the last 33 characters, 36 in all.
    if (shown.size() > kLabelWidth) shown = QStringLiteral("...") + shown.right(kLabelWidth - 3);
    std::fprintf(stderr, "\r%-*s [%s%s] %3d%%", kLabelWidth, qPrintable(shown),
                 QByteArray(filled, '#').constData(),
                 QByteArray(kBarWidth - filled, '-').constData(), p);
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressBar::finish()
{
    if (enabled_ && drawn_) {
        // Label 36, " [" 2, bar 30, "] " 2 and the percentage 4 make 74 = 36 + 30 + 8 columns of
        // spaces.
        std::fprintf(stderr, "\r%*s\r", kLabelWidth + kBarWidth + 8, "");
        std::fflush(stderr);
    }
    drawn_ = false;
}

} // namespace veldar::cli
