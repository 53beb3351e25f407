#pragma once

#include "cli/CommandLine.h"

namespace veldar::cli {

/// --debug-layout: draws the layout analysis of the selected pages of one PDF over the
/// pages' pictures and saves them as PNG files, for developers looking at what the analysis
/// finds. Returns an exit status (ExitStatus).
int runLayoutDebug(const CommandLine& commandLine);

} // namespace veldar::cli
