#pragma once

#include "cli/CommandLine.h"
#include "cli/PasswordSource.h"
#include "cli/ProgressBar.h"

#include "engine/ConvEngine.h"
#include "engine/OutputLocation.h"

namespace veldar::cli {

/// Converts the command line's files one after the other with one engine, reporting each
/// outcome on the terminal. The engine runs on a worker thread while this thread draws the
/// progress; Ctrl-C (through the shared cancel flag) stops the running file and the batch.
class BatchConverter
{
public:
    BatchConverter(const CommandLine& commandLine, const QString& applicationFolder);

    /// Returns the exit status (ExitStatus).
    int run();

private:
    int convertOne(const QString& input);
    /// Finds the password when `input` needs one; false (with the status set) when none fits.
    bool unlock(const QString& input, ConvFileInfo& job, int& status);
    std::optional<OutputLocation> outputFor(const QString& input, QString& error) const;
    ConvOptions options() const;
    int runEngine(const ConvFileInfo& job, const ConvOptions& options);

    const CommandLine& cl_;
    ConvEngine engine_;
    PasswordSource passwords_;
    ProgressBar progress_;
};

} // namespace veldar::cli
