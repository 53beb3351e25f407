/*
 * Keeps one process-wide staging folder, always ending with '/', and falls back to the system
 * temporary folder while the setting is empty.
 */
#include "TempFolder.h"

#include <QDir>

namespace veldar {

namespace {

QString& folderSetting()
{
    static QString folder;
    return folder;
}

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString OOXTempFolder()
{
    const QString& folder = folderSetting();
    return folder.isEmpty() ? withSeparator(QDir::tempPath()) : folder;
}

void SetOOXTempFolder(const QString& folder)
{
    folderSetting() = folder.isEmpty() ? QString() : withSeparator(folder);
    // Creates the folder on disk; an empty value only clears the setting.
    if (!folder.isEmpty()) QDir().mkpath(folder);
}

} // namespace veldar
