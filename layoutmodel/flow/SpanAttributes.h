#pragma once

#include "common/PageRecords.h"
#include "layoutmodel/CTextAttrInfo.h"

namespace veldar {

/// The text attribute of a span: its font, size, styles and colour (strike is never set).
CTextAttrInfo textAttrOf(const TextSpan& span);

} // namespace veldar
