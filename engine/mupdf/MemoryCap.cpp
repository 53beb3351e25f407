/*
 * Implements the capped allocator. Each block is allocated with a header of kHeader bytes that
 * holds the size asked for, so release and reallocate can give back exactly what was counted.
 * Before calling malloc or realloc, allocate and reallocate book the bytes in used_ through
 * reserve(), and they undo the booking if the C allocator fails. The last refused size is kept in
 * unsatisfied_, and a later success for that same size clears it. of() recognises a capped context
 * by its malloc function pointer.
 */
#include "engine/mupdf/MemoryCap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace veldar {

namespace {

// Each block starts with its size, padded so that what MuPDF gets stays aligned for any type.
constexpr size_t kHeader = alignof(std::max_align_t);

size_t& sizeOf(void* header)
{
    return *static_cast<size_t*>(header);
}

void* header(void* block)
{
    return static_cast<char*>(block) - kHeader;
}

void* payload(void* header)
{
    return static_cast<char*>(header) + kHeader;
}

} // namespace

MemoryCap::MemoryCap(size_t limit)
    : limit_(limit), allocator_{this, &MemoryCap::allocate, &MemoryCap::reallocate,
                                &MemoryCap::release}
{
}

MemoryCap* MemoryCap::of(fz_context* ctx)
{
    return ctx && ctx->alloc.malloc == &MemoryCap::allocate
               ? static_cast<MemoryCap*>(ctx->alloc.user)
               : nullptr;
}

// The check is written as used > limit_ - size so that used + size cannot overflow. With limit
// 100, used 90 and size 20, 90 > 80, so the request is refused. The loop retries only when another
// thread changed used_ between the load and the exchange.
bool MemoryCap::reserve(size_t size)
{
    size_t used = used_.load(std::memory_order_relaxed);
    do {
        if (limit_ && (size > limit_ || used > limit_ - size)) {
            unsatisfied_.store(size, std::memory_order_relaxed);
            return false;
        }
    } while (!used_.compare_exchange_weak(used, used + size, std::memory_order_relaxed));
    // Every allocation passes here: the shared write is left out unless it has work to do.
    size_t refused = size;
    // This clears the refusal only when it still holds this very size. The strong exchange leaves
    // a different size that another thread stored in the meantime untouched.
    if (unsatisfied_.load(std::memory_order_relaxed) == size)
        unsatisfied_.compare_exchange_strong(refused, 0, std::memory_order_relaxed);
    return true;
}

void* MemoryCap::allocate(void* self, size_t size)
{
    auto* cap = static_cast<MemoryCap*>(self);
    // The first test keeps size + kHeader from wrapping around.
    if (size > SIZE_MAX - kHeader || !cap->reserve(size)) return nullptr;
    void* block = std::malloc(size + kHeader);
    if (!block) {
        // The process's own ceiling (AddressSpaceLimit) ran out first: the same limit to the job.
        cap->used_.fetch_sub(size, std::memory_order_relaxed);
        cap->unsatisfied_.store(size, std::memory_order_relaxed);
        return nullptr;
    }
    sizeOf(block) = size;
    return payload(block);
}

void* MemoryCap::reallocate(void* self, void* old, size_t size)
{
    if (!old) return allocate(self, size);
    auto* cap = static_cast<MemoryCap*>(self);
    void* block = header(old);
    const size_t oldSize = sizeOf(block);
    // Growth books only the difference: going from 100 to 150 bytes reserves 50. Shrinking books
    // nothing here.
    if (size > oldSize && (size > SIZE_MAX - kHeader || !cap->reserve(size - oldSize)))
        return nullptr;
    void* moved = std::realloc(block, size + kHeader);
    if (!moved) {
        if (size > oldSize) cap->used_.fetch_sub(size - oldSize, std::memory_order_relaxed);
        cap->unsatisfied_.store(size, std::memory_order_relaxed);
        return nullptr;
    }
    // A shrink is refunded only after realloc succeeds, so a failed shrink leaves the count as it
    // was.
    if (size < oldSize) cap->used_.fetch_sub(oldSize - size, std::memory_order_relaxed);
    sizeOf(moved) = size;
    return payload(moved);
}

void MemoryCap::release(void* self, void* block)
{
    if (!block) return;
    auto* cap = static_cast<MemoryCap*>(self);
    // The header holds the size last granted, which is the amount this block has booked.
    cap->used_.fetch_sub(sizeOf(header(block)), std::memory_order_relaxed);
    std::free(header(block));
}

} // namespace veldar
