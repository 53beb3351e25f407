#pragma once

#include "common/LayoutRecords.h"
#include "common/PageRecords.h"

#include <vector>

namespace veldar {

/// Makes each ruled box of a sheet's table one cell, however many lines of text it holds:
/// the page grid cuts between those lines and gives each a row, which a spreadsheet user
/// would read as rows of the table.
///
/// A box stays cut where its lines are rows after all: when it holds other boxes, when it
/// is open (rules under headings and rows alone make boxes as wide as a column and as high
/// as the table), when it holds lines side by side and apart (a table or a layout that only
/// happens to be framed), or when one of its lines below the first stands in a row that
/// another line begins (text outside any box, or the first line of another box): a column of
/// values between two vertical rules.
class RuledBoxCells
{
public:
    /// Rewrites `cells` (a page grid's cells) with one cell for each box of `ruled` that is
    /// a cell of its table.
    static void unite(std::vector<GridCell>& cells, const std::vector<RuledCell>& ruled);

    /// Whether `box` is closed by a line on one side at least, or by its own fill.
    static bool closed(const RuledCell& box);
};

} // namespace veldar
