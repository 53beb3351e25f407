#pragma once

#include "common/LayoutRecords.h"
#include "common/PageRecords.h"

#include <vector>

namespace veldar {

/// An analysed table as the page assembly hands it to a document builder: its grid, its
/// cells in reading order, the text lines of its band (in the band's coordinates) and the
/// ruled cells the grid refers to. Views of the assembly's lists; valid during the call.
struct TableInput
{
    const GridResult& grid;
    const std::vector<GridCell>& cells;
    const std::vector<TextLine>& lines;
    const std::vector<RuledCell>& ruledCells;
};

} // namespace veldar
