#pragma once

#include <atomic>

namespace veldar::cli {

/// Set by Ctrl-C (or SIGTERM): the process's request to stop, which the batch forwards to the
/// running job's control and which keeps the files not reached yet from starting. A signal
/// reaches the whole process, so this one flag is process-wide; the jobs' own are not.
inline std::atomic<unsigned char>& interruptFlag()
{
    static std::atomic<unsigned char> flag{0};
    return flag;
}

inline bool interrupted()
{
    return interruptFlag().load(std::memory_order_relaxed) != 0;
}

} // namespace veldar::cli
