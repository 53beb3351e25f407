#pragma once

#include <QString>

namespace veldar {

/// The Size cell's text: "512B", "1.50KB", "3.25MB"; empty from 1 GiB on.
QString fileSizeText(qint64 bytes);

} // namespace veldar
