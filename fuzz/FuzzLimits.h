#pragma once

#include "engine/JobLimits.h"

namespace veldar {

/// The engine's limits under the fuzzer: low enough that a hostile input meets them well
/// inside libFuzzer's own memory (-rss_limit_mb=2048) and time (-timeout=60) budgets.
inline JobLimits fuzzLimits()
{
    JobLimits limits;
    limits.memoryMB = 512;
    limits.pageSeconds = 20;
    return limits;
}

} // namespace veldar
