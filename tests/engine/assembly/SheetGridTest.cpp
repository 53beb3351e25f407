// Joining the page grid's columns and rows into those of a sheet.

#include "engine/assembly/SheetGrid.h"

#include <gtest/gtest.h>

namespace veldar {
namespace {

struct GroupCase
{
    const char* name;
    int columns;
    std::vector<std::vector<int>> starts; ///< per row (column), the columns (rows) cells begin in
    std::vector<int> groups;
};

void PrintTo(const GroupCase& c, std::ostream* os)
{
    *os << c.name;
}

class ColumnGroups : public testing::TestWithParam<GroupCase>
{
};

TEST_P(ColumnGroups, JoinColumnsNoRowUsesTwiceOver)
{
    EXPECT_EQ(SheetGrid::groups(GetParam().columns, GetParam().starts), GetParam().groups);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnGroups,
    testing::Values(
        GroupCase{"a full table keeps its columns", 3, {{0, 1, 2}, {0, 1, 2}}, {0, 1, 2}},
        // A total wider than the values, a heading between: one column of values.
        GroupCase{"values, total and heading", 4, {{0, 3}, {0, 2}, {0, 2}, {0, 1}}, {0, 1, 1, 1}},
        GroupCase{"columns no row begins in", 4, {{0, 3}, {0, 3}}, {0, 0, 0, 1}},
        GroupCase{"a row using both stops the join", 3, {{0, 1}, {0, 2}, {1, 2}}, {0, 1, 2}},
        GroupCase{"no rows", 2, {}, {0, 0}}));

GridCell cell(int col, int row, int extraColumns, int hasText = GridCellOneLine, int extraRows = 0)
{
    GridCell c;
    c.column = col;
    c.row = row;
    c.extraColumns = extraColumns;
    c.extraRows = extraRows;
    c.hasText = hasText;
    return c;
}

TEST(SheetGrid, JoinedCellsKeepTheirPlaceAndStopBeforeTheirNeighbours)
{
    // "State" over a wide first column, values flush right: "2400" and the wider "23889"
    // begin in different page columns.
    GridResult grid{4, 3, {100, 20, 30, 50}, {10, 10, 10}};
    std::vector<GridCell> cells{cell(0, 0, 0), cell(3, 0, 0),                    // State, n
                                cell(0, 1, 1), cell(2, 1, 0), cell(3, 1, 0, -1), // Kerala, 2400
                                cell(0, 2, 0), cell(1, 2, 0)};                   // Pooled, 23889
    SheetGrid::join(grid, cells);
    EXPECT_EQ(grid.columnCount, 2);
    EXPECT_EQ(grid.columnWidths, (std::vector<int32_t>{100, 100}));
    ASSERT_EQ(cells.size(), 6u) << "the empty filler cell is dropped";
    for (const GridCell& c : cells) {
        EXPECT_EQ(c.extraColumns, 0) << c.row << "," << c.column;
        EXPECT_EQ(c.left, c.column == 0 ? 0 : 100);
        EXPECT_EQ(c.right, c.column == 0 ? 100 : 200);
    }
    EXPECT_EQ(cells[1].column, 1); // n
    EXPECT_EQ(cells[3].column, 1); // 2400
    EXPECT_EQ(cells[5].column, 1); // 23889
}

TEST(SheetGrid, ALabelSetHigherThanItsValuesSharesTheirRow)
{
    // Under a heading row, "Ireland" a little higher than "50": the page grid gives each a
    // row of its own.
    GridResult grid{2, 4, {100, 50}, {10, 10, 12, 10}};
    std::vector<GridCell> cells{cell(0, 0, 0), cell(1, 0, 0),                     // Country, Level
                                cell(0, 1, 0, GridCellOneLine, 1), cell(1, 2, 0), // Ireland, 50
                                cell(0, 3, 1)};                                   // Italy
    SheetGrid::join(grid, cells);
    EXPECT_EQ(grid.columnCount, 2);
    EXPECT_EQ(grid.rowHeights, (std::vector<int32_t>{10, 22, 10}));
    EXPECT_EQ(cells[2].row, 1);
    EXPECT_EQ(cells[2].extraRows, 0);
    EXPECT_EQ(cells[3].row, 1);
    EXPECT_EQ(cells[3].top, 10);
    EXPECT_EQ(cells[3].bottom, 32);
    EXPECT_EQ(cells[4].row, 2);
}

TEST(SheetGrid, ACellJoinedIntoAnotherRowStopsBeforeItsCells)
{
    // A note under a table, as wide as the table and starting left of it, shares the last
    // row once the rows join: its merge must not hide that row's values.
    GridResult grid{3, 3, {50, 50, 50}, {10, 10, 10}};
    std::vector<GridCell> cells{cell(0, 0, 0), cell(1, 0, 0), cell(2, 0, 0), // heading
                                cell(1, 1, 0), cell(2, 1, 0),                // last row
                                cell(0, 2, 2)};                              // the note
    SheetGrid::join(grid, cells);
    ASSERT_EQ(grid.rowCount, 2);
    const GridCell& note = cells[3];
    EXPECT_EQ(note.column, 0);
    EXPECT_EQ(note.extraColumns, 0);
    EXPECT_EQ(note.right, 50);
}

TEST(SheetGrid, ARuledBoxKeepsItsColumnsAndAHeadingItsSpan)
{
    GridResult grid{3, 2, {50, 50, 50}, {10, 10}};
    GridCell heading = cell(0, 0, 2);
    heading.ruledCell = 0;
    GridCell empty = cell(2, 1, 0, GridCellNoText);
    empty.ruledCell = 3;
    std::vector<GridCell> cells{heading, cell(0, 1, 0), cell(1, 1, 0), empty};
    SheetGrid::join(grid, cells);
    EXPECT_EQ(grid.columnCount, 3);
    EXPECT_EQ(cells[0].extraColumns, 2);
    EXPECT_EQ(cells.size(), 4u);
}

GridCell inBox(GridCell c, int box, int left, int top, int right, int bottom)
{
    c.ruledCell = box;
    c.left = left;
    c.top = top;
    c.right = right;
    c.bottom = bottom;
    return c;
}

TEST(SheetGrid, TheLinesOfOneRuledBoxMakeOneCellAndTheirRowsOne)
{
    // Two boxes side by side: "Name of / Licensee" on two lines, "Category" on one; the page
    // grid gave the second line a row of its own. A box inside box 2 keeps its cells.
    GridResult grid{3, 3, {50, 50, 50}, {10, 10, 10}};
    std::vector<GridCell> cells{
        inBox(cell(0, 0, 0), 0, 0, 0, 50, 10),
        inBox(cell(0, 1, 0), 0, 0, 10, 50, 20),
        inBox(cell(1, 0, 0, GridCellNoText, 1), 1, 50, 0, 100, 20),
        inBox(cell(2, 0, 0, GridCellOneLine, 1), 2, 100, 0, 150, 20),
        inBox(cell(2, 2, 0), 3, 100, 20, 150, 30),
        inBox(cell(2, 2, 0, GridCellNoText), 2, 100, 20, 150, 30)};
    cells[0].border[0] = cells[0].border[1] = 1;
    cells[1].border[0] = cells[1].border[3] = 1;
    cells[1].border[1] = 1; // the cut between the lines is no edge of the box
    std::vector<RuledCell> boxes(4);
    for (RuledCell& box : boxes)
        std::fill(std::begin(box.borderColor), std::end(box.borderColor), 0xFF000000);
    SheetGrid::join(grid, cells, boxes);
    ASSERT_EQ(grid.rowCount, 2) << "box 0's second line joins its first";
    EXPECT_EQ(grid.rowHeights, (std::vector<int32_t>{20, 10}));
    const GridCell& name = cells[0];
    EXPECT_EQ(name.ruledCell, 0);
    EXPECT_EQ(name.hasText, GridCellSeveralLines);
    EXPECT_EQ(name.extraRows, 0);
    EXPECT_EQ(name.bottom, 20);
    EXPECT_EQ((std::vector<int>(name.border, name.border + 4)), (std::vector<int>{1, 1, 0, 1}));
    // Box 2 holds box 3: both keep their cells.
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(),
                            [](const GridCell& c) { return c.ruledCell == 2; }),
              2);

    // Rules under the rows alone give boxes without sides: their lines stay rows.
    std::fill(std::begin(boxes[0].borderColor), std::end(boxes[0].borderColor), 0xFFFFFFFF);
    boxes[0].borderColor[0] = boxes[0].borderColor[2] = 0xFF000000;
    GridResult open{1, 2, {50}, {10, 10}};
    std::vector<GridCell> rows{inBox(cell(0, 0, 0), 0, 0, 0, 50, 10),
                               inBox(cell(0, 1, 0), 0, 0, 10, 50, 20)};
    SheetGrid::join(open, rows, boxes);
    EXPECT_EQ(open.rowCount, 2);
}

} // namespace
} // namespace veldar
