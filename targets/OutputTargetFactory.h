#pragma once

#include "engine/OutputTarget.h"

#include <memory>

namespace veldar {

class JobContext;

/// The target of every format this build writes; what the programs hand to the engine
/// (ConvEngine's TargetFactory). Null for a mode this build cannot write yet.
std::unique_ptr<OutputTarget> createOutputTarget(unsigned char mode, JobContext& context);

} // namespace veldar
