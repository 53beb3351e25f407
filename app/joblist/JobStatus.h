#pragma once

#include <cstdint>

namespace veldar {

/// A job's place in the queue, as the job record's `status` holds it.
namespace JobStatus {
enum : uint8_t
{
    Loaded = 0, ///< just loaded, no row yet
    Idle = 1,
    Queued = 2,     ///< "Waiting"
    Skipped = 3,    ///< password missing
    Failed = 4,     ///< "Error"
    CannotOpen = 5, ///< "File Not Exist"
    Stopped = 6,    ///< "Has Stopped"
    Converted = 7,  ///< the status cell names the output
};
} // namespace JobStatus

} // namespace veldar
