#pragma once

#include <QString>

#include <cstdint>

namespace veldar {

/// The updater's own version, compared with a manifest's minimum updater version.
inline constexpr uint32_t kUpdaterVersion = 20140407;

/// Versions such as "1_2_20140101.168" or "PDF_OSTRALBCN_WINx86_20141022.45": parts
/// separated by "_", each made of fields separated by ".".
namespace UpdateVersion {

/// True when `candidate` is a later version of the same product than `running`. Both must
/// have the same shape (as many parts, each with as many fields; empty parts count) and the
/// same text in every field that is not a number (product, platform); the number fields are
/// then compared as numbers, first to last, the first difference deciding. So the date comes
/// before the build number, and a version that is older as a whole is never offered however
/// its build number reads.
bool isNewer(const QString& running, const QString& candidate);
/// The version as shown to the user: the third part of a three-part version, otherwise the
/// last 10 characters.
QString displayVersion(const QString& productVersion);
/// True when the manifest asks for a newer updater than this one.
bool updaterTooOld(const QString& minUpdaterVersion);

} // namespace UpdateVersion

} // namespace veldar
