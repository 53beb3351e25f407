#pragma once

#include <QList>
#include <QString>

namespace veldar {

/// The folder macros of the update manifest and their values on this system.
///
/// "[APP_DIR]" is the updater's own folder. "[WS_DIR]", "[DRIVE_DIR]" and "[ETC_DIR]" name
/// Windows and Mac system folders that mean nothing here: a text using one of them is left as
/// written, which the path check of ManifestPathCheck then refuses.
class ManifestMacros
{
public:
    explicit ManifestMacros(QString appDir);

    const QString& appDir() const { return appDir_; }

    /// Replaces the macros in `text` with their folders followed by a separator. When several
    /// macros occur, each is replaced in the original text and the last one in the order
    /// [APP_DIR], [DRIVE_DIR], [ETC_DIR], [WS_DIR] wins. The result uses "/" for both "\" and
    /// "/" and holds no doubled separators. Text without a macro comes back unchanged.
    QString expand(const QString& text) const;

private:
    struct Macro
    {
        QString name;
        QString value; ///< empty: no meaning on this system
    };
    QString appDir_;
    QList<Macro> macros_;
};

/// `path` with "\" read as a folder separator and every doubled separator collapsed.
QString normalizeManifestPath(const QString& path);

} // namespace veldar
