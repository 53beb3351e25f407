#pragma once

#include "engine/ConvTypes.h"
#include "engine/JobLimits.h"

namespace veldar {

class EnvConfig;

/// The options record of a job, from the settings and the window's OCR check box.
veldar::ConvOptions jobOptions(const EnvConfig& settings, bool ocrEnabled);

/// The limits of a job from the settings: the memory limit (a negative value, which only a
/// hand-edited store holds, keeps the default); the page time is always the default.
veldar::JobLimits jobLimits(const EnvConfig& settings);

} // namespace veldar
