/*
 * Turns the updater's argument list into a key-to-value map and answers questions about it: which
 * command applies, and the language, address and file names given.
 */
#include "updater/UpdaterArguments.h"

namespace veldar {

UpdaterArguments::UpdaterArguments(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        // "=x" has no key before its "=": the whole text is a bare word.
        const int equals = argument.indexOf(QLatin1Char('='));
        // A position above zero keeps the key non-empty. "a=b=c" gives key "a" with value "b=c";
        // insert() lets a later "a=..." replace the earlier one.
        if (equals > 0)
            values_.insert(argument.left(equals), argument.mid(equals + 1));
        else
            values_.insert(argument, QString());
    }
}

UpdaterArguments::Command UpdaterArguments::command() const
{
    // The first match wins: "help update" is Help.
    if (has(QStringLiteral("help"))) return Command::Help;
    if (has(QStringLiteral("checkonly"))) return Command::CheckOnly;
    if (has(QStringLiteral("updatespec"))) return Command::UpdateSpec;
    if (has(QStringLiteral("downloadspec"))) return Command::DownloadSpec;
    if (has(QStringLiteral("update"))) return Command::Update;
    return Command::VersionBox;
}

QString UpdaterArguments::language() const
{
    return value(QStringLiteral("lang"), QStringLiteral("en"));
}

QStringList UpdaterArguments::fileNames() const
{
    // "filename=a,,b" gives a and b; when filename is absent the result is an empty list.
    return value(QStringLiteral("filename")).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace veldar
