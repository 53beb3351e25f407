#pragma once

#include <QStringList>

namespace veldar {

/// Which files the job list takes: PDF files in the PDF modes; PNG, JPEG and BMP pictures in
/// the OCR-of-images mode (suffixes compared without case).
///
/// Of `paths` (local files and folders) returns the files of an accepted kind, searching
/// folders with all their subfolders (links to folders are not followed, so a loop cannot
/// trap the search); anything else is left out silently. Found files come in name order per
/// folder. Reads the file system; any thread.
QStringList acceptedFiles(const QStringList& paths, bool imageFamily);

} // namespace veldar
