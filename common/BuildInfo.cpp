/*
 * Formats the version with the build part taken from an underscore-separated identifier.
 */
#include "common/BuildInfo.h"

#include <QStringList>

namespace veldar::BuildInfo {

QString versionText(const QString& identifier)
{
    constexpr int kFields = 4;
    const QStringList fields = identifier.split(QLatin1Char('_'));
    // Example: "a_b_c_d" gives "d"; three or five fields give UNKNOW_VERSION.
    const QString build =
        fields.size() == kFields ? fields.at(kFields - 1) : QStringLiteral("UNKNOW_VERSION");
    return QStringLiteral("%1 [%2]").arg(QLatin1String(kVersion), build);
}

} // namespace veldar::BuildInfo
