/*
 * Compares version strings split at "_" into parts and at "." into fields, treating all-digit
 * fields as numbers of any length and every other field as text that must match exactly. It also
 * picks a short form for display and compares a manifest's minimum updater version with
 * kUpdaterVersion.
 */
#include "updater/core/UpdateVersion.h"

#include "updater/core/ManifestNumbers.h"

#include <QStringList>

namespace veldar::UpdateVersion {

namespace {

QStringList partsOf(const QString& version)
{
    // KeepEmptyParts makes "1__2" three parts, so empty parts must line up between the two
    // versions too.
    return version.split(QLatin1Char('_'), Qt::KeepEmptyParts);
}

bool isNumber(const QString& field)
{
    if (field.isEmpty()) return false;
    for (const QChar c : field)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Any number of digits: dates and build numbers must not wrap at some width.
int compareNumbers(const QString& a, const QString& b)
{
    // Leading zeros are dropped but one digit is always kept: "0042" becomes "42", "000" becomes
    // "0".
    const auto significant = [](const QString& digits) {
        int first = 0;
        while (first + 1 < digits.size() && digits.at(first) == QLatin1Char('0'))
            ++first;
        return digits.mid(first);
    };
    const QString x = significant(a), y = significant(b);
    // With no leading zeros, a longer digit string is the larger number: "100" against "99" gives
    // 1.
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

} // namespace

bool isNewer(const QString& running, const QString& candidate)
{
    const QStringList have = partsOf(running), offered = partsOf(candidate);
    if (have.size() != offered.size()) return false;
    for (int part = 0; part < have.size(); ++part) {
        const QStringList a = have.at(part).split(QLatin1Char('.'));
        const QStringList b = offered.at(part).split(QLatin1Char('.'));
        if (a.size() != b.size()) return false;
        for (int field = 0; field < a.size(); ++field) {
            const QString &x = a.at(field), &y = b.at(field);
            if (!isNumber(x) || !isNumber(y)) {
                // Another product or platform is never an update of this one.
                if (x != y) return false;
                continue;
            }
            const int order = compareNumbers(x, y);
            // For "1_2_20140101.168" against "1_2_20140102.3" the date field decides (true) before
            // the build numbers are reached.
            if (order != 0) return order < 0;
        }
    }
    // Equal versions, field for field, are not newer.
    return false;
}

QString displayVersion(const QString& productVersion)
{
    const QStringList parts = partsOf(productVersion);
    // For "1_2_20140101.168" this shows "20140101.168"; a string shorter than 10 characters comes
    // back whole.
    return parts.size() == 3 ? parts.at(2) : productVersion.right(10);
}

bool updaterTooOld(const QString& minUpdaterVersion)
{
    return unsignedDecimal(minUpdaterVersion) > kUpdaterVersion;
}

} // namespace veldar::UpdateVersion
