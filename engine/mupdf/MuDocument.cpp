#include "engine/mupdf/MuDocument.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>

extern "C" {
#include <mupdf/pdf.h>
}

namespace veldar {

MuDocument::~MuDocument()
{
    close();
}

void MuDocument::close()
{
    if (doc_) fz_drop_document(ctx_, doc_);
    doc_ = nullptr;
}

void MuDocument::open(fz_context* ctx, const QString& path, const QByteArray& password,
                      bool& encrypted)
{
    close();
    ctx_ = ctx;
    encrypted = false;
    passwordRefused_ = false;
    const QByteArray nativePath = QFile::encodeName(path);
    const std::string shownPath = path.toStdString();
    // MuPDF repairs damaged files silently; a directory would make it read nothing at all.
    if (QFileInfo(path).isDir())
        throw MuError(formatMessage("cannot open document: %s", shownPath));

    fz_document* doc = nullptr;
    try {
        muTry(ctx, [&] {
            fz_stream* stm = fz_open_file(ctx, nativePath.constData());
            fz_try(ctx)
            {
                doc = fz_open_document_with_stream(ctx, "application/pdf", stm);
            }
            fz_always(ctx)
            {
                fz_drop_stream(ctx, stm);
            }
            fz_catch(ctx)
            {
                fz_rethrow(ctx);
            }
            // Some damage only shows when the page tree is read: count now so a broken file
            // is refused here rather than in the middle of a job.
            if (!fz_needs_password(ctx, doc)) fz_count_pages(ctx, doc);
        });
    } catch (const MuError&) {
        if (doc) fz_drop_document(ctx, doc);
        throw MuError(formatMessage("cannot open document: %s", shownPath));
    }
    doc_ = doc;
    if (!fz_needs_password(ctx, doc_)) refuseFalseCount(shownPath);

    bool needs = false;
    muTry(ctx, [&] { needs = fz_needs_password(ctx, doc_); });
    if (!needs) return;
    encrypted = true;
    int ok = 0;
    try {
        muTry(ctx, [&] {
            ok = fz_authenticate_password(ctx, doc_, password.constData());
            if (ok) fz_count_pages(ctx, doc_);
        });
    } catch (const MuError&) {
        ok = 0;
    }
    if (!ok) {
        close();
        passwordRefused_ = true;
        throw MuError(formatMessage("cannot authenticate password: %s", shownPath));
    }
    refuseFalseCount(shownPath);
}

void MuDocument::refuseFalseCount(const std::string& shownPath)
{
    try {
        pageCount();
    } catch (const MuError&) {
        close();
        throw MuError(formatMessage("cannot open document: %s", shownPath));
    }
}

int MuDocument::pageCount() const
{
    int count = 0;
    int objects = INT_MAX;
    muTry(ctx_, [&] {
        count = fz_count_pages(ctx_, doc_);
        if (pdf_document* pdf = pdf_specifics(ctx_, doc_)) objects = pdf_xref_len(ctx_, pdf);
    });
    // MuPDF takes the count from the page tree's /Count, which a damaged file may set to
    // anything, and a job would walk billions of pages that are not there. Every page is an
    // object of its own, so a count beyond the objects is false.
    if (count > objects)
        throw MuError("the page tree counts " + std::to_string(count) + " pages in a file of " +
                      std::to_string(objects) + " objects");
    return count;
}

std::string MuDocument::metadata(const char* key) const
{
    // The look-up tells the whole value's size: a second one reads it all, so that whoever
    // shortens it can do so between characters.
    std::string value(256, '\0');
    int size = -1;
    try {
        for (int pass = 0; pass < 2; ++pass) {
            muTry(ctx_, [&] {
                size = fz_lookup_metadata(ctx_, doc_, key, value.data(),
                                          static_cast<int>(value.size()));
            });
            if (size <= static_cast<int>(value.size())) break;
            value.assign(static_cast<size_t>(size), '\0');
        }
    } catch (const MuError&) {
        return {};
    }
    if (size <= 0) return {};
    value.resize(std::min(static_cast<size_t>(size), value.size()));
    // The size counts the terminating NUL.
    while (!value.empty() && value.back() == '\0')
        value.pop_back();
    return value;
}

} // namespace veldar
