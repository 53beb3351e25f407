#pragma once

#include "platform/OfficePresence.h"

#include <cstdint>

namespace veldar {

/// What the window tells after a queue that made Office files, when nothing here opens them.
enum class OfficeNotice
{
    None,
    NotInstalled,      ///< no version of the application at all
    CompatibilityPack, ///< only a version before 2007, which needs the compatibility pack
};

/// The notice for a queue of `mode` (Word, Excel and PowerPoint only) that converted at least
/// one file when `anyConverted`, given the installed applications.
OfficeNotice officeNoticeFor(uint8_t mode, const veldar::OfficeFlags& office, bool anyConverted);

} // namespace veldar
