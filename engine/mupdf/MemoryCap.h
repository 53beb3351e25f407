#pragma once

#include <atomic>
#include <cstddef>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

/// MuPDF's allocator with a ceiling: an allocation that would take the context's memory past
/// `limit` bytes fails as if the machine had none left, so MuPDF first empties its resource
/// store and then raises its out-of-memory error. MuPDF goes on past some of these errors
/// (dropping a picture, say), so the engine asks exceeded() after every page and fails the job:
/// its output would lack what did not fit. A limit of 0 lets everything through.
///
/// The allocator keeps a pointer to this object: it must outlive every context made with
/// allocator(). Thread-safe, as MuPDF's allocator must be.
class MemoryCap
{
public:
    explicit MemoryCap(size_t limit);
    MemoryCap(const MemoryCap&) = delete;
    MemoryCap& operator=(const MemoryCap&) = delete;

    /// The cap a context allocates through; null for a context made otherwise.
    static MemoryCap* of(fz_context* ctx);

    const fz_alloc_context* allocator() const { return &allocator_; }
    /// Counts `size` bytes that our own code holds for the context (what it keeps of a page)
    /// against the limit. False, counting nothing, when they do not fit.
    bool charge(size_t size) { return reserve(size); }
    void refund(size_t size) { used_.fetch_sub(size, std::memory_order_relaxed); }
    size_t limit() const { return limit_; }
    size_t inUse() const { return used_.load(std::memory_order_relaxed); }
    /// Whether an allocation was refused for the limit and not granted since. MuPDF retries a
    /// refused size after it emptied its store, so a refusal that the retry mends is none.
    bool exceeded() const { return unsatisfied_.load(std::memory_order_relaxed) != 0; }

private:
    static void* allocate(void* self, size_t size);
    static void* reallocate(void* self, void* old, size_t size);
    static void release(void* self, void* block);
    bool reserve(size_t size);

    size_t limit_;
    std::atomic<size_t> used_{0};
    std::atomic<size_t> unsatisfied_{0}; ///< the size last refused, until it is granted
    fz_alloc_context allocator_;
};

} // namespace veldar
