#pragma once

#include "cli/CommandLine.h"

#include <QString>

#include <cstdio>

namespace veldar::cli {

/// How one file of a batch ended.
struct FileOutcome
{
    int status = ExitConverted;
    QString output; ///< where the output went; empty when none was made or it went to a pipe
};

/// Counts the outcomes of a batch and keeps the exit status: that of the first file that
/// did not convert.
struct BatchSummary
{
    int converted = 0;
    int failed = 0;
    int skipped = 0; ///< protected files without a password, and files of a stopped batch
    int status = ExitConverted;

    void add(int exitStatus)
    {
        if (exitStatus == ExitConverted)
            ++converted;
        else if (exitStatus == ExitPasswordMissing || exitStatus == ExitStopped)
            ++skipped;
        else
            ++failed;
        if (exitStatus != ExitConverted && status == ExitConverted) status = exitStatus;
    }

    /// Counts `outcome` and announces it.
    void add(const QString& input, const FileOutcome& outcome)
    {
        announce(input, outcome);
        add(outcome.status);
    }

    /// Tells where a converted file's output went, on the standard output (failures are
    /// explained on the standard error as they happen).
    static void announce(const QString& input, const FileOutcome& outcome)
    {
        if (outcome.status != ExitConverted || outcome.output.isEmpty()) return;
        std::printf("%s -> %s\n", qPrintable(input), qPrintable(outcome.output));
        std::fflush(stdout);
    }

    /// "12 converted, 1 failed, 2 skipped".
    QString text() const
    {
        return QStringLiteral("%1 converted, %2 failed, %3 skipped")
            .arg(converted)
            .arg(failed)
            .arg(skipped);
    }
};

} // namespace veldar::cli
