#pragma once

#include "platform/OfficePresence.h"
#include "targets/FormatRegistry.h"

namespace veldar {

/// What the window tells after a queue that made Office files, when nothing here opens them.
enum class OfficeNotice
{
    None,
    NotInstalled,      ///< no version of the application at all
    CompatibilityPack, ///< only a version before 2007, which needs the compatibility pack
};

/// The notice for a queue of a format that `application` opens (none for the formats that
/// are no Office files) that converted at least one file when `anyConverted`, given the
/// installed applications.
OfficeNotice officeNoticeFor(OfficeApplication application, const veldar::OfficeFlags& office,
                             bool anyConverted);

} // namespace veldar
