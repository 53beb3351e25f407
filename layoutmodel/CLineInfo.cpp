#include "layoutmodel/CLineInfo.h"

#include "layoutmodel/CTableInfo.h"

namespace veldar {

// Out of line so that the table's definition is known where the line deletes it.
CLineInfo::CLineInfo() = default;
CLineInfo::~CLineInfo() = default;

} // namespace veldar
