#pragma once

#include "engine/mupdf/MuError.h"

#include <QString>

#include <string>

namespace veldar {

/// An open PDF document. Opening never guesses the format from the file name: whatever the
/// extension, the file is read as PDF, so a picture or a text file named .pdf fails to open.
class MuDocument
{
public:
    MuDocument() = default;
    ~MuDocument();
    MuDocument(const MuDocument&) = delete;
    MuDocument& operator=(const MuDocument&) = delete;

    /// Opens `path` and, when the document needs one, authenticates `password`.
    /// `encrypted` is set before authentication, so it is right even when that fails.
    /// Throws MuError "cannot open document: <path>" or "cannot authenticate password: <path>".
    void open(fz_context* ctx, const QString& path, const QByteArray& password, bool& encrypted);
    void close();

    fz_document* get() const { return doc_; }
    bool isOpen() const { return doc_ != nullptr; }
    /// After open() threw: whether the document was read but refused the password.
    bool passwordRefused() const { return passwordRefused_; }
    /// Throws MuError when the document claims more pages than it can hold.
    int pageCount() const;

    /// Reads a document-information entry such as "info:Title" as UTF-8, whole; empty when
    /// the document has none.
    std::string metadata(const char* key) const;

private:
    /// Closes the document and throws "cannot open document" when pageCount() fails.
    void refuseFalseCount(const std::string& shownPath);

    fz_context* ctx_ = nullptr;
    fz_document* doc_ = nullptr;
    bool passwordRefused_ = false;
};

} // namespace veldar
