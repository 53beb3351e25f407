#pragma once

#include "common/LayoutRecords.h"

#include <vector>

namespace veldar {

// Both run on the conversion thread, on values the caller owns; they cannot fail.

/// Groups ruled cells into tables: cells sorted by their top edge, each joining the first
/// table holding a cell beside which it starts or ends (vertically), else opening a new one.
/// The tables come out top to bottom and do not overlap vertically.
std::vector<TableGroup> GroupTables(const std::vector<RuledCell>& cells);

/// Cuts a page of `pageWidth` × `pageHeight` pixels into bands: a text band above each table,
/// the table's own band (widened to the page's edge when text stands beside the table), and
/// a text band below the last table. Each band takes the lines of `pageLines` that lie wholly
/// inside it (moved out of the list); a table band's lines and cells are moved to the band's
/// coordinates. Lines across a band boundary stay in `pageLines`.
std::vector<PageBand> BuildBands(std::vector<TableGroup> tables, int pageWidth, int pageHeight,
                                 std::vector<TextLine>& pageLines);

} // namespace veldar
