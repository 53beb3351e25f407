/*
 * Turns StagedOutput's failures into MuError. Opening failures become "File Open Error", and write
 * or move failures become "cannot save image".
 */
#include "engine/encoders/StagedFile.h"

#include "engine/mupdf/MuError.h"

namespace veldar {

StagedFile::StagedFile(const OutputPath& path) : path_(path.filePath()), output_(path)
{
    if (!output_.isOpen()) {
        // The detailed reason only goes to the log; the thrown message names just the path.
        qWarning("%s", qUtf8Printable(output_.errorString()));
        throw MuError(formatMessage("File Open Error : %s", path_.toStdString()));
    }
}

std::FILE* StagedFile::stream()
{
    std::FILE* stream = output_.stream();
    if (!stream) throw MuError(formatMessage("File Open Error : %s", path_.toStdString()));
    return stream;
}

void StagedFile::commit()
{
    // A failed flush or move throws, carrying StagedOutput's error string as the detail.
    if (!output_.commit()) fail(qUtf8Printable(output_.errorString()));
}

void StagedFile::fail(const char* detail) const
{
    std::string message = formatMessage("cannot save image: %s", path_.toStdString());
    // The detail is appended in parentheses only when it is non-null and non-empty.
    if (detail && *detail) message += std::string(" (") + detail + ")";
    throw MuError(message);
}

} // namespace veldar
