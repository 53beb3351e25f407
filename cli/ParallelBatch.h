#pragma once

#include "cli/BatchInputs.h"
#include "cli/BatchSummary.h"
#include "cli/CommandLine.h"

#include <QString>

#include <vector>

namespace veldar::cli {

/// Converts many files at once, each in a worker process of its own (this program, started
/// for that one file): the engine's state and scratch files belong to a process, and a file
/// that brings a worker down takes nothing else with it. Workers write their own result
/// lines; a worker that ends abnormally counts as failed.
///
/// Workers cannot ask for passwords: protected files need --password-file or
/// VELDAR_PASSWORD, else they are skipped. Ctrl-C stops the workers (they share the
/// terminal's signal) and no further one starts.
class ParallelBatch
{
public:
    /// `program` is this program's path.
    ParallelBatch(const CommandLine& commandLine, const QString& program);

    BatchSummary run(const std::vector<BatchInput>& files, int jobs);

private:
    QStringList argumentsFor(const BatchInput& file, QString& error) const;

    const CommandLine& cl_;
    QString program_;
};

} // namespace veldar::cli
