/*
 * Maps the manifest's folder macros to real folders and rewrites manifest paths into a
 * "/"-separated form with single separators.
 */
#include "updater/core/ManifestMacros.h"

#include <QDir>

namespace veldar {

ManifestMacros::ManifestMacros(QString appDir)
    : appDir_(QDir::cleanPath(std::move(appDir))), macros_{
                                                       {QStringLiteral("[APP_DIR]"), appDir_},
                                                       {QStringLiteral("[DRIVE_DIR]"), QString()},
                                                       {QStringLiteral("[ETC_DIR]"), QString()},
                                                       {QStringLiteral("[WS_DIR]"), QString()}}
{
}

QString ManifestMacros::expand(const QString& text) const
{
    QString result = text;
    bool expanded = false;
    for (const Macro& macro : macros_) {
        if (!text.contains(macro.name)) continue;
        // A macro with no value here leaves the whole text unexpanded, for the path check to
        // refuse.
        if (macro.value.isEmpty()) return text;
        // Example: "[APP_DIR]\bin\a.dll" with app folder "/opt/app" becomes "/opt/app/\bin\a.dll",
        // which is normalized to "/opt/app/bin/a.dll".
        result = QString(text).replace(macro.name, macro.value + QLatin1Char('/'));
        expanded = true;
    }
    return expanded ? normalizeManifestPath(result) : text;
}

QString normalizeManifestPath(const QString& path)
{
    // Manifests are written on Windows; Qt's native-separator call leaves "\" alone on Linux.
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // One pass turns "a///b" into "a//b", so the replacement repeats until no pair is left.
    while (result.contains(QLatin1String("//")))
        result.replace(QLatin1String("//"), QLatin1String("/"));
    return result;
}

} // namespace veldar
