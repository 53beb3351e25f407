#pragma once

#include "engine/ConvTypes.h"
#include "targets/FormatRegistry.h"

#include <QList>

namespace veldar {

using JobRecords = QList<veldar::ConvFileInfo>;

/// The job records behind the table, by value: the working list (shown and converted) and
/// the saved lists of the two families of formats, those that convert PDF files and those
/// that read image files, so that switching family and back brings each family's rows back
/// with their statuses.
///
/// Owned by the main window through the job list; window thread only.
class JobLists
{
public:
    JobRecords working;
    JobRecords pdf;   ///< the working list of the PDF formats, while another family shows
    JobRecords image; ///< the working list of the formats that read image files, likewise

    static bool isImageFamily(const FormatKey& format)
    {
        return FormatRegistry::readsImages(format);
    }

    /// Replaces `target` by a copy of every record of `source`.
    static void copy(const JobRecords& source, JobRecords& target) { target = source; }

    /// Saves the working list into the family being left and brings back the family being
    /// entered. True when the family changed (the rows must be rebuilt).
    bool switchMode(const FormatKey& from, const FormatKey& to);
    /// After files were added, removed or cleared: the current family keeps the working list.
    void storeWorking(const FormatKey& format);
    /// Whether the working list has a record with exactly this source path.
    bool contains(const QString& sourcePath) const { return contains(working, sourcePath); }
    static bool contains(const JobRecords& records, const QString& sourcePath);
};

} // namespace veldar
