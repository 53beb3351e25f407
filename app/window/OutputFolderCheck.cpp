/*
 * Tests a folder by creating a uniquely named temporary file in it.
 */
#include "app/window/OutputFolderCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace veldar {

bool OutputFolderCheck::writable(const QString& folder)
{
    if (folder.trimmed().isEmpty()) return false;
    QString existing = QDir::cleanPath(QDir(QDir::fromNativeSeparators(folder)).absolutePath());
    // Walks up to the nearest existing ancestor, stopping at the root, whose parent is itself.
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing) return false;
        existing = parent;
    }
    if (!QFileInfo(existing).isDir()) return false;
    QTemporaryFile probe(existing + QStringLiteral("/_testfile_XXXXXX.txt"));
    if (!probe.open()) return false;
    probe.close();
    return probe.remove();
}

} // namespace veldar
