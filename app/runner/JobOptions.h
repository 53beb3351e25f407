#pragma once

#include "engine/ConvTypes.h"

namespace veldar {

class EnvConfig;

/// The options record of a job, from the settings and the window's OCR check box.
veldar::ConvOptions jobOptions(const EnvConfig& settings, bool ocrEnabled);

} // namespace veldar
