#pragma once

#include "common/LayoutRecords.h"
#include "common/PageRecords.h"
#include "epub/CEpubTextAttrInfo.h"

#include <memory>
#include <vector>

namespace veldar {

class CEpubDocInfo;
struct CEpubTable;

/// The analysed table of a band as a book's table: column widths and row heights in points,
/// one cell per grid cell with its merged range, its fill and edges from the ruled cell that
/// holds it, its text (runs in reading order, their attributes added to `book`) and the
/// alignment that reproduces where the text sits. Pixels are at `resolution`; `leftPx` is
/// the table's indent.
std::unique_ptr<CEpubTable> buildEpubTable(CEpubDocInfo& book, const GridResult& grid,
                                           const std::vector<GridCell>& cells,
                                           const std::vector<TextLine>& lines,
                                           const std::vector<RuledCell>& ruledCells, int leftPx,
                                           float resolution);

/// The run attribute of a span: font, size, colour, bold, italic, underline.
CEpubTextAttrInfo epubAttrOf(const TextSpan& span);

} // namespace veldar
