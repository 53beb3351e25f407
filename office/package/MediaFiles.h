#pragma once

#include <QString>

namespace veldar {

/// The file extension of an image kind (COOXImageKind): "jpeg", "gif", "png", "bmp", "tiff",
/// "wmf", "emf", "pict".
QString mediaExtension(int kind);

/// The media part name of the `number`th picture (from 1) of an image kind: "fImage%d." plus
/// the kind's extension.
QString mediaFileName(int number, int kind);

} // namespace veldar
