#include "engine/mupdf/MuContext.h"

#include <algorithm>

namespace veldar {

MuContext::MuContext(size_t memoryLimit, size_t storeLimit) : memory_(memoryLimit)
{
    // The store never needs more than the whole cap: it gives way to the pages first.
    if (memoryLimit) storeLimit = std::min(storeLimit, memoryLimit / 2);
    ctx_ = fz_new_context(memory_.allocator(), nullptr, storeLimit);
    if (!ctx_) throw MuError("cannot create context");
    // MuPDF prints warnings of damaged files on stderr; the engine reports through its own log.
    fz_set_warning_callback(
        ctx_, [](void*, const char*) {}, nullptr);
    fz_set_error_callback(
        ctx_, [](void*, const char*) {}, nullptr);
    try {
        muTry(ctx_, [&] { fz_register_document_handlers(ctx_); });
    } catch (...) {
        fz_drop_context(ctx_);
        throw;
    }
}

MuContext::~MuContext()
{
    fz_drop_context(ctx_);
}

} // namespace veldar
