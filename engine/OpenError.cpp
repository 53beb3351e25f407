/*
 * Names why a document failed to open by checking the file in order, from its absence through its
 * kind to a damaged body, and gives each cause a short English text for logs and the command line.
 */
#include "engine/OpenError.h"

#include <QFile>
#include <QFileInfo>

namespace veldar {

namespace {

// A reader accepts the header anywhere in the first kilobyte: some producers put junk first.
constexpr qint64 kHeaderWindowBytes = 1024;

} // namespace

OpenError classifyOpenFailure(const QString& path, bool passwordRefused)
{
    // A refused password decides the cause before any file check, since the document was read.
    if (passwordRefused) return OpenError::WrongPassword;
    const QFileInfo info(path);
    if (!info.exists()) return OpenError::NotFound;
    if (info.isDir()) return OpenError::NotPdf;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return OpenError::Unreadable;
    if (file.size() == 0) return OpenError::Empty;
    // Only the first kilobyte is read, so a file with no header, or one further in, counts as not
    // a PDF.
    if (!file.read(kHeaderWindowBytes).contains("%PDF-")) return OpenError::NotPdf;
    // Every file check passed, so the fault lies inside the PDF.
    return OpenError::Damaged;
}

const char* describe(OpenError error)
{
    switch (error) {
    case OpenError::None:
        return "";
    case OpenError::NotFound:
        return "no such file";
    case OpenError::Unreadable:
        return "the file cannot be read (permission denied)";
    case OpenError::Empty:
        return "the file is empty";
    case OpenError::NotPdf:
        return "not a PDF file";
    case OpenError::Damaged:
        return "the PDF file is damaged";
    case OpenError::WrongPassword:
        return "the password is not right";
    case OpenError::Other:
        break;
    }
    return "the document cannot be opened";
}

} // namespace veldar
