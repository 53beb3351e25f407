#include "engine/mupdf/MuContext.h"

namespace veldar {

MuContext::MuContext(size_t storeLimit)
{
    ctx_ = fz_new_context(nullptr, nullptr, storeLimit);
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
