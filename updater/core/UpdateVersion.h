#pragma once

#include <QString>

#include <cstdint>

namespace veldar {

/// The updater's own version, compared with a manifest's minimum updater version.
inline constexpr uint32_t kUpdaterVersion = 20140407;

/// Versions such as "1_2_20140101.168": parts separated by "_", the build number after the
/// last "." of the last part.
namespace UpdateVersion {

/// True when both versions have the same number of parts (empty parts count) and the build
/// number of `candidate` is greater than that of `running`. The date before the build number
/// is not compared: builds are numbered across dates.
bool isNewer(const QString& running, const QString& candidate);
/// The build number; 0 when it is not a number.
uint32_t buildNumber(const QString& version);
/// The version as shown to the user: the third part of a three-part version, otherwise the
/// last 10 characters.
QString displayVersion(const QString& productVersion);
/// True when the manifest asks for a newer updater than this one.
bool updaterTooOld(const QString& minUpdaterVersion);

} // namespace UpdateVersion

} // namespace veldar
