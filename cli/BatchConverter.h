#pragma once

#include "cli/BatchInputs.h"
#include "cli/BatchSummary.h"
#include "cli/CommandLine.h"
#include "cli/PasswordSource.h"
#include "cli/ProgressBar.h"

#include "engine/ConvEngine.h"
#include "engine/OutputLocation.h"

namespace veldar::cli {

/// Converts the command line's files (folders expanded with -r), reporting each outcome on
/// the terminal and, for several files, a summary. With -j above 1 the files go to worker
/// processes (ParallelBatch); otherwise one after the other with this process's engine,
/// which runs on a worker thread while this thread draws the progress. Ctrl-C (through the
/// shared cancel flag) stops the running file and the batch.
class BatchConverter
{
public:
    BatchConverter(const CommandLine& commandLine, const QString& applicationFolder);

    /// Returns the exit status (ExitStatus).
    int run();

private:
    FileOutcome convertOne(const BatchInput& input);
    /// As a batch's worker: converts the files the parent asks for, one at a time, until it
    /// asks for no more.
    int serveParent();
    /// Hands the text file at `path` to the standard output as UTF-8 with LF line ends.
    bool copyTextToStandardOutput(const QString& path);
    /// Finds the password when `input` needs one; false (with the status set) when none fits.
    bool unlock(const QString& input, ConvFileInfo& job, int& status);
    std::optional<OutputLocation> outputFor(const BatchInput& input, QString& error) const;
    ConvOptions options() const;
    /// Runs the job on a thread of its own, showing its progress and passing Ctrl-C on.
    ConvResult runEngine(const ConvFileInfo& job, const ConvOptions& options, JobControl& control);

    const CommandLine& cl_;
    ConvEngine engine_;
    PasswordSource passwords_;
    ProgressBar progress_;
};

} // namespace veldar::cli
