#pragma once

#include <QString>

namespace veldar {

/// The folder where the Office and EPUB writers stage part and media files. Process-wide:
/// set once by the engine before the first job (see COOXConverter::SetTempFolder); until
/// then, the system temporary folder. Always ends with a separator.
QString OOXTempFolder();
void SetOOXTempFolder(const QString& folder);

} // namespace veldar
