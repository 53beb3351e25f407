#pragma once

#include <QString>

#include <cstdint>

namespace veldar {

/// Why a document could not be opened, so that the user is told the cause that fits rather
/// than one message for every failure.
enum class OpenError : uint8_t
{
    None,          ///< opened, or nothing was tried yet
    NotFound,      ///< no such file
    Unreadable,    ///< the file exists but may not be read
    Empty,         ///< 0 bytes
    NotPdf,        ///< a file of another kind (no PDF header near its start)
    Damaged,       ///< a PDF that cannot be read, even repaired
    WrongPassword, ///< protected, and the password given does not open it
    Other,         ///< anything else (a limit reached while opening, say)
};

/// Looks at the file that failed to open and names the cause. `passwordRefused` is true when
/// the document was read but did not accept the password. Reads at most the first kilobyte.
OpenError classifyOpenFailure(const QString& path, bool passwordRefused);

/// A short English description for logs and the command line ("not a PDF file").
const char* describe(OpenError error);

} // namespace veldar
