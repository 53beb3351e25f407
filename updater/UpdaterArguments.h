#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace veldar {

/// The updater's command line: every argument is "key=value" (split at the first "=") or a
/// bare word (a key with an empty value); a later occurrence replaces an earlier one. Keys
/// are case-sensitive.
class UpdaterArguments
{
public:
    /// The commands, in the order in which the first present one decides.
    enum class Command
    {
        Help,
        CheckOnly,
        UpdateSpec,
        DownloadSpec,
        Update,
        VersionBox ///< none of the above ("restore" included)
    };

    /// `arguments` without the program's own name.
    explicit UpdaterArguments(const QStringList& arguments);

    bool has(const QString& key) const { return values_.contains(key); }
    QString value(const QString& key, const QString& fallback = QString()) const
    {
        return values_.value(key, fallback);
    }
    Command command() const;

    QString language() const;
    QString updateUrl() const { return value(QStringLiteral("updateurl")); }
    QString currentVersion() const { return value(QStringLiteral("currVersion")); }
    /// The names of "filename=a,b", without empty ones.
    QStringList fileNames() const;
    bool silent() const { return has(QStringLiteral("silenceMode")); }
    bool debug() const { return has(QStringLiteral("debugMode")); }
    bool noCdn() const { return has(QStringLiteral("nocdn")); }

private:
    QMap<QString, QString> values_;
};

} // namespace veldar
