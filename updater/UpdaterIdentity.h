#pragma once

#include "updater/core/UpdateVersion.h"

#include <QString>

namespace veldar {

/// The build of this updater within its version, shown beside it.
inline constexpr int kUpdaterBuild = 54;

/// "20140407.54": the updater's version as its windows show it.
inline QString updaterVersionText()
{
    return QStringLiteral("%1.%2").arg(kUpdaterVersion).arg(kUpdaterBuild);
}

} // namespace veldar
