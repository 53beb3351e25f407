#pragma once

#include "common/BuildInfoValues.h"

#include <QString>

/// What this build calls itself: the identifier that names crash reports and picks the update
/// channel, and the version shown in the About box, printed by the command line and compared
/// by the updater. Both are set in the top CMakeLists.txt.
namespace veldar::BuildInfo {

/// The window's title bar.
inline constexpr char kProductTitle[] = "Veldar PDF Converter";

/// "1.0.0.45 [20141022]": the version and the identifier's date field, or "UNKNOW_VERSION"
/// in its place when `identifier` does not have exactly four fields.
QString versionText(const QString& identifier = QLatin1String(kBuildIdentifier));

} // namespace veldar::BuildInfo
