#pragma once

#include "engine/ConvTypes.h"
#include "engine/OpenError.h"

#include <string>

namespace veldar {

/// How a conversion ended: its ResultCode, the message that explains a failure (empty when
/// it converted) and, with ResultCannotOpen, why the document did not open.
struct ConvResult
{
    int code = ResultFailed;
    std::string message;
    OpenError openError = OpenError::None;

    bool converted() const { return code == ResultConverted; }
};

} // namespace veldar
