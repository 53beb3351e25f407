#pragma once

#include <QStringList>

namespace veldar {

/// Which files the job list takes: PDF files in the PDF modes; the pictures the OCR mode reads
/// (PNG, JPEG, BMP, GIF, TIFF) in the OCR-of-images mode (suffixes compared without case).
///
/// Of `paths` (local files and folders) returns the files of an accepted kind, searching
/// folders with all their subfolders (links to folders are not followed, so a loop cannot
/// trap the search). Files of other kinds inside folders are passed over; a file named
/// itself that is not taken goes to `refused` (when given) with the reason. Found files come
/// in name order per folder. Reads the file system; any thread.
QStringList acceptedFiles(const QStringList& paths, bool imageFamily,
                          QStringList* refused = nullptr);

} // namespace veldar
