#pragma once

#include "layoutmodel/CCellGrid.h"

#include <QString>

#include <cstdint>

namespace veldar {

/// One worksheet of a workbook: its grid of cells (the style and string tables are the
/// workbook's), its name and its background picture.
struct CSheet : CCellGrid
{
    QString name;                                      ///< "Page N" or "All Page"
    int32_t defaultColWidth = CColInfo::kDefaultWidth; ///< twips that count as default
    int picture = -1; ///< index in the workbook's pictures, -1 = none

    /// Whether any column is wider or narrower than the default.
    bool hasCustomWidths() const
    {
        for (const CColInfo& col : cols)
            if (col.width != defaultColWidth) return true;
        return false;
    }
};

} // namespace veldar
