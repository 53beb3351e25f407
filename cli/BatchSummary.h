#pragma once

#include "cli/CommandLine.h"

#include <QString>

namespace veldar::cli {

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
