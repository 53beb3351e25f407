/*
 * Decides which office applications can open the converter's outputs. detect() first looks in the
 * registry for the per-version keys that each application's setup leaves under the current user.
 * An office suite found in the given folders then raises every flag. Each check opens its key
 * afresh and nothing is kept between calls, so detect() can be run again.
 */
#include "platform/OfficePresence.h"

#include <QDir>
#include <QStandardPaths>

namespace veldar {

OfficePresence::OfficePresence(const Registry& registry, QStringList suiteSearchPath)
    : registry_(registry), suiteSearchPath_(std::move(suiteSearchPath))
{
}

QStringList OfficePresence::systemSearchPath()
{
    // Empty entries are skipped, so an unset or empty PATH gives an empty list, and
    // suiteInstalled() then looks nowhere.
    return qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
}

bool OfficePresence::registered(const char* version, const char* application,
                                const char* valueName) const
{
    // Example: version "12.0" and application "Word" give a key path ending in "12.0\Word".
    const QString path = QStringLiteral("Software\\Microsoft\\Office\\%1\\%2")
                             .arg(QLatin1String(version), QLatin1String(application));
    const std::unique_ptr<RegistryKey> key = registry_.openKey(RegistryRoot::CurrentUser, path);
    // A missing key and a key without the value both give false.
    return key && key->hasValue(QLatin1String(valueName));
}

bool OfficePresence::suiteInstalled() const
{
    // findExecutable() searches PATH when handed no folders; an empty list means "nowhere".
    if (suiteSearchPath_.isEmpty()) return false;
    for (const char* program : {"soffice", "libreoffice"})
        if (!QStandardPaths::findExecutable(QLatin1String(program), suiteSearchPath_).isEmpty())
            return true;
    return false;
}

OfficeFlags OfficePresence::detect() const
{
    OfficeFlags f;
    // 12.0 is Office 2007, 14.0 Office 2010; 11.0 is Office 2003, which needs the
    // compatibility pack for the new formats.
    f.word2007 = registered("12.0", "Word", "WordName") || registered("14.0", "Word", "WordName");
    // Only Word also counts the 11.0 key; the Excel and PowerPoint "any" flags simply copy their
    // 2007 flags.
    f.wordAny = f.word2007 || registered("11.0", "Word", "WordName");
    f.excel2007 =
        registered("12.0", "Excel", "ExcelName") || registered("14.0", "Excel", "ExcelName");
    f.excelAny = f.excel2007;
    f.powerPoint2007 = registered("12.0", "PowerPoint", "PowerPointName") ||
                       registered("14.0", "PowerPoint", "PowerPointName");
    f.powerPointAny = f.powerPoint2007;

    // A found suite can only set flags, never clear them, so registry results are kept.
    if (suiteInstalled()) {
        f.word2007 = f.excel2007 = f.powerPoint2007 = true;
        f.wordAny = f.excelAny = f.powerPointAny = true;
    }
    return f;
}

} // namespace veldar
