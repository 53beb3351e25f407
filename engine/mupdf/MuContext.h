#pragma once

#include "engine/mupdf/MemoryCap.h"
#include "engine/mupdf/MuError.h"

namespace veldar {

/// Owns one MuPDF context: an allocator capped at `memoryLimit` bytes (0: no cap), no locks, a
/// resource store of `storeLimit` bytes, every document handler registered. One per job; used
/// by one thread at a time.
class MuContext
{
public:
    static constexpr size_t kStoreLimit = 0x10000000; // 256 MiB

    /// Throws MuError when MuPDF cannot create the context.
    explicit MuContext(size_t memoryLimit = 0, size_t storeLimit = kStoreLimit);
    ~MuContext();
    MuContext(const MuContext&) = delete;
    MuContext& operator=(const MuContext&) = delete;

    fz_context* get() const { return ctx_; }
    operator fz_context*() const { return ctx_; }
    const MemoryCap& memory() const { return memory_; }

private:
    MemoryCap memory_; ///< first: the context allocates through it to its last breath
    fz_context* ctx_ = nullptr;
};

} // namespace veldar
