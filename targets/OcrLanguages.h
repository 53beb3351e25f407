#pragma once

#include <QString>
#include <QStringList>

namespace veldar {

/// The OCR languages whose data are installed beside the programs in `programFolder`, by their
/// Tesseract codes in name order: what the window offers.
QStringList InstalledOcrLanguages(const QString& programFolder);

} // namespace veldar
