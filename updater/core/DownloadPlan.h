#pragma once

#include "updater/core/UpdateManifest.h"

#include <QList>
#include <QStringList>

#include <cstdint>

namespace veldar {

class UpdateFolders;

/// Which zips still have to be fetched: files whose installed copy already matches the
/// manifest, ignored files and zips already complete in the staging folder are left out;
/// a partial zip is resumed where it stops.
struct DownloadPlan
{
    QList<UpdateFileEntry> queue; ///< in manifest order, resume offsets set
    int64_t plannedBytes = 0;     ///< zip bytes still to come, for the progress bar

    /// Clears `selected` on the manifest's entries that need no download. With
    /// `requestedFiles` (download-specific mode) only entries whose installed file name is
    /// listed stay selected, and ignored entries are fetched as well.
    static DownloadPlan make(UpdateManifest& manifest, const UpdateFolders& folders,
                             const QStringList* requestedFiles = nullptr);

    /// The part of an installed path after its last "\", or else its last "/".
    static QString fileNameOf(const QString& pathAsWritten);
};

} // namespace veldar
