#include "updater/core/UpdateVersion.h"

#include "updater/core/ManifestNumbers.h"

#include <QStringList>

namespace veldar::UpdateVersion {

namespace {

QStringList partsOf(const QString& version)
{
    return version.split(QLatin1Char('_'), Qt::KeepEmptyParts);
}

} // namespace

uint32_t buildNumber(const QString& version)
{
    const QString last = partsOf(version).constLast();
    return unsignedDecimal(last.mid(last.lastIndexOf(QLatin1Char('.')) + 1));
}

bool isNewer(const QString& running, const QString& candidate)
{
    if (partsOf(running).size() != partsOf(candidate).size()) return false;
    return buildNumber(candidate) > buildNumber(running);
}

QString displayVersion(const QString& productVersion)
{
    const QStringList parts = partsOf(productVersion);
    return parts.size() == 3 ? parts.at(2) : productVersion.right(10);
}

bool updaterTooOld(const QString& minUpdaterVersion)
{
    return unsignedDecimal(minUpdaterVersion) > kUpdaterVersion;
}

} // namespace veldar::UpdateVersion
