#pragma once

#include <QString>

/// What this build calls itself: the identifier that names crash reports and picks the update
/// channel, and the version shown in the About box and compared by the updater.
namespace BuildInfo {

/// Four "_"-separated fields: product, vendor, platform, build date.
inline constexpr char kBuildIdentifier[] = "PDF_OSTRALBCN_WINx86_20141022";
inline constexpr char kVersion[] = "1.0.0.45";
/// The window's title bar.
inline constexpr char kProductTitle[] = "Veldar PDF Converter";

/// "1.0.0.45 [20141022]": the version and the identifier's date field, or "UNKNOW_VERSION"
/// in its place when `identifier` does not have exactly four fields.
QString versionText(const QString& identifier = QLatin1String(kBuildIdentifier));

} // namespace BuildInfo
