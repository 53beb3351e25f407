#pragma once

#include <QString>

namespace veldar {

struct UpdateFileEntry;

/// The folders an update works in: the program folder, the staging folder that receives the
/// manifest, the zips and the unpacked files, and the backup folder that keeps replaced files.
class UpdateFolders
{
public:
    /// The staging and backup folders inside `appDir`.
    explicit UpdateFolders(const QString& appDir);
    UpdateFolders(const QString& appDir, const QString& staging, const QString& backup);

    const QString& appDir() const { return appDir_; }
    const QString& staging() const { return staging_; }
    const QString& backup() const { return backup_; }

    /// staging + "updateInfo.xml".
    QString manifestFile() const;
    /// The unpacked new file of `entry`: staging + the installed path as written.
    QString stagedFile(const UpdateFileEntry& entry) const;
    /// The downloaded zip of `entry`: staging + the new path as written + ".zip".
    QString stagedZip(const UpdateFileEntry& entry) const;
    /// Where the replaced file of `entry` is kept: backup + the installed path as written.
    QString backupFile(const UpdateFileEntry& entry) const;
    /// Where a replaced file whose manifest path reads `pathAsWritten` is kept.
    QString backupFileOf(const QString& pathAsWritten) const;

    /// True when `path`, once "." and ".." are resolved, is an absolute path strictly below
    /// `folder`.
    static bool isInside(const QString& path, const QString& folder);
    /// True when the folder that is to hold `path`, every link on the way resolved, is
    /// `folder` (resolved too) or lies inside it. Folders on the way that do not exist yet
    /// count as made there, except where a link stands in their place. `path` itself may be a
    /// link: it is replaced, never written through. A text check alone lets a link inside the
    /// program folder (its "tessdata" link, say) carry a write out of it.
    static bool resolvesInside(const QString& path, const QString& folder);

private:
    QString appDir_;
    QString staging_;
    QString backup_;
};

} // namespace veldar
