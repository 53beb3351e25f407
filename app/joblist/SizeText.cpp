#include "app/joblist/SizeText.h"

namespace veldar {

namespace {

constexpr double kKiB = 1024.0;
constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;
// Sizes below one KiB show up to this many significant digits.
constexpr int kByteDigits = 6;
constexpr int kDecimals = 2;

} // namespace

QString fileSizeText(qint64 bytes)
{
    const double s = static_cast<double>(bytes);
    if (s < kKiB) return QString::number(s, 'g', kByteDigits) + QStringLiteral("B");
    if (s < kMiB) return QString::number(s / kKiB, 'f', kDecimals) + QStringLiteral("KB");
    if (s < kGiB) return QString::number(s / kMiB, 'f', kDecimals) + QStringLiteral("MB");
    return {};
}

} // namespace veldar
