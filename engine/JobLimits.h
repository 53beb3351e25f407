#pragma once

#include <cstddef>

namespace veldar {

/// What one job may take of the machine, so that a hostile file cannot take all of it.
/// Zero lifts a limit.
struct JobLimits
{
    /// MuPDF's allocations of a job (the document, its pages, pictures and rasters), MB.
    static constexpr size_t kDefaultMemoryMB = 2048;
    /// Wall time one page may take from loading to its output, seconds. Generous: a dense page
    /// with OCR takes well under a minute on a slow machine.
    static constexpr int kDefaultPageSeconds = 300;

    size_t memoryMB = kDefaultMemoryMB;
    int pageSeconds = kDefaultPageSeconds;
};

} // namespace veldar
