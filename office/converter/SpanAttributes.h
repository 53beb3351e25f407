#pragma once

#include "../model/CTextAttrInfo.h"
#include "engine/PageRecords.h"

namespace veldar {

/// The text attribute of a span: its font, size, styles and colour (strike is never set).
CTextAttrInfo textAttrOf(const TextSpan& span);

} // namespace veldar
