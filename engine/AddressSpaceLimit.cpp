#include "engine/AddressSpaceLimit.h"

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace veldar {

namespace {

constexpr size_t kMB = size_t(1) << 20;

// The process's mapped size now (the first figure of /proc/self/statm, in pages).
size_t presentSize()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long pages = 0;
    const bool read = std::fscanf(statm, "%lu", &pages) == 1;
    std::fclose(statm);
    return read ? size_t(pages) * size_t(::sysconf(_SC_PAGESIZE)) : 0;
}

} // namespace

bool AddressSpaceLimit::apply(size_t memoryLimitMB)
{
    if (memoryLimitMB == 0) return true;
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) return false;
    const rlim_t wanted = presentSize() + (memoryLimitMB + kOverheadMB) * kMB;
    // Never above what the process was given (an unprivileged process cannot raise its hard
    // limit), never above a ceiling set on it already.
    if (limit.rlim_max != RLIM_INFINITY && wanted > limit.rlim_max) return false;
    if (limit.rlim_cur != RLIM_INFINITY && wanted >= limit.rlim_cur) return true;
    limit.rlim_cur = wanted;
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

size_t AddressSpaceLimit::current()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
    return size_t(limit.rlim_cur);
}

} // namespace veldar
