#pragma once

#include "engine/OpenError.h"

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
    // The source could not be opened, each cause with its own words (5 is "not found").
    NotPdf = 8,
    EmptyFile = 9,
    Damaged = 10,
    WrongPassword = 11,
    Unreadable = 12,
    OpenFailed = 13, ///< no cause known
};

/// The status of a job whose source could not be opened for `error`.
inline uint8_t forOpenError(veldar::OpenError error)
{
    switch (error) {
    case veldar::OpenError::NotFound:
        return CannotOpen;
    case veldar::OpenError::NotPdf:
        return NotPdf;
    case veldar::OpenError::Empty:
        return EmptyFile;
    case veldar::OpenError::Damaged:
        return Damaged;
    case veldar::OpenError::WrongPassword:
        return WrongPassword;
    case veldar::OpenError::Unreadable:
        return Unreadable;
    default:
        return OpenFailed;
    }
}

/// Whether `status` says the source could not be opened.
inline bool cannotOpen(uint8_t status)
{
    return status == CannotOpen || (status >= NotPdf && status <= OpenFailed);
}
} // namespace JobStatus

} // namespace veldar
