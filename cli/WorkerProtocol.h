#pragma once

#include "cli/BatchInputs.h"
#include "cli/BatchSummary.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace veldar::cli {

/// The lines a batch's parent and its worker processes exchange over the worker's standard
/// input and output: one file asked for, one outcome given back. Paths are percent-encoded,
/// so that names with spaces, tabs or line breaks cannot break a line apart.
namespace WorkerProtocol {

/// What the parent writes to ask a worker for one file.
QByteArray request(const BatchInput& file);
/// The file asked for by `line` (its line end may be there); nothing when it is not a request.
std::optional<BatchInput> parseRequest(const QByteArray& line);

/// What a worker writes back when it is done with a file.
QByteArray outcome(const FileOutcome& result);
std::optional<FileOutcome> parseOutcome(const QByteArray& line);

} // namespace WorkerProtocol

} // namespace veldar::cli
