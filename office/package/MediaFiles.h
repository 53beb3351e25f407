#pragma once

#include <QString>

namespace veldar {

/// The file extension of an image kind (COOXImageKind): "jpeg", "gif", "png", "bmp", "tiff",
/// "wmf", "emf", "pict".
QString mediaExtension(int kind);

/// A free media file name in `folder` (which ends with a separator): "fImage%d." plus the
/// kind's extension, with the smallest number from 1 whose file does not exist yet. The file
/// is not created.
QString newMediaFilePath(const QString& folder, int kind);

} // namespace veldar
