#pragma once

#include "engine/ConvTypes.h"

#include <QList>

namespace veldar {

using JobRecords = QList<veldar::ConvFileInfo>;

/// The job records behind the table, by value: the working list (shown and converted) and
/// the saved lists of the two mode families, the PDF modes and the OCR-of-images mode, so
/// that switching family and back brings each family's rows back with their statuses.
///
/// Owned by the main window through the job list; window thread only.
class JobLists
{
public:
    JobRecords working;
    JobRecords pdf;   ///< the working list of the seven PDF modes, while another family shows
    JobRecords image; ///< the working list of the OCR-of-images mode, likewise

    static bool isImageFamily(uint8_t mode) { return mode == veldar::ModeOcrImage; }

    /// Replaces `target` by a copy of every record of `source`.
    static void copy(const JobRecords& source, JobRecords& target) { target = source; }

    /// Saves the working list into the family being left and brings back the family being
    /// entered. True when the family changed (the rows must be rebuilt).
    bool switchMode(uint8_t from, uint8_t to);
    /// After files were added, removed or cleared: the current family keeps the working list.
    void storeWorking(uint8_t mode);
    /// Whether the working list has a record with exactly this source path.
    bool contains(const QString& sourcePath) const { return contains(working, sourcePath); }
    static bool contains(const JobRecords& records, const QString& sourcePath);
};

} // namespace veldar
