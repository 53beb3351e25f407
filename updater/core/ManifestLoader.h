#pragma once

#include <QString>

namespace veldar {

class UpdateFolders;
struct UpdateManifest;

/// Reads the staging folder's "updateInfo.xml" and refuses a manifest that would make the
/// updater read or write outside its folders: every installed, new, staging, backup and
/// program path must stay inside the program folder (or the staging or backup folder it is
/// composed in). Callers use this instead of UpdateManifest::load() so that no step ever
/// works on an unchecked manifest.
class ManifestLoader
{
public:
    enum class Result
    {
        Loaded,
        Corrupt,    ///< missing, unreadable or not well-formed
        PathRefused ///< a path leaves the program folder; see refusedPath()
    };

    explicit ManifestLoader(const UpdateFolders& folders);

    Result load(UpdateManifest& manifest);
    /// The same check on a manifest already read (from `manifestFile`, named in messages).
    Result check(const UpdateManifest& manifest);

    /// The first path refused by the last load() or check().
    const QString& refusedPath() const { return refusedPath_; }
    /// A message for the user about the last result ("File updateInfo.xml is corrupted!").
    QString message(Result result) const;

private:
    Result refuse(const QString& path);

    const UpdateFolders& folders_;
    QString refusedPath_;
};

} // namespace veldar
