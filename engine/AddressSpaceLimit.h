#pragma once

#include <cstddef>

namespace veldar {

/// A ceiling on the whole address space of a process that does nothing but convert (a batch
/// worker), as a second line behind the memory cap of its jobs: the cap counts what MuPDF and
/// the engine's page records take, but not every allocation of every library, and a hostile
/// file must not take the machine through what is not counted. Past the ceiling an allocation
/// fails, and the job fails with the memory limit's message (or the worker ends, and its file
/// fails alone).
class AddressSpaceLimit
{
public:
    /// What the process may take beyond the jobs' memory limit and the size it had when the
    /// ceiling was set: Qt, Tesseract and its language models, thread stacks and the malloc
    /// arenas of the threads, the records of a page.
    static constexpr size_t kOverheadMB = 1024;

    /// Sets this process's ceiling to its present size + `memoryLimitMB` + kOverheadMB. A limit
    /// of 0 sets none. False when the system refused (the ceiling stays as it was).
    static bool apply(size_t memoryLimitMB);
    /// The ceiling in force, in bytes; 0 when there is none.
    static size_t current();
};

} // namespace veldar
