// Joining the page grid's columns into the columns of a sheet.

#include "engine/assembly/SheetColumns.h"

#include <gtest/gtest.h>

namespace veldar {
namespace {

struct GroupCase
{
    const char* name;
    int columns;
    std::vector<std::vector<int>> starts; ///< per row, the columns cells begin in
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
    EXPECT_EQ(SheetColumns::columnGroups(GetParam().columns, GetParam().starts), GetParam().groups);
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

GridCell cell(int col, int row, int extraColumns, int hasText = GridCellOneLine)
{
    GridCell c;
    c.column = col;
    c.row = row;
    c.extraColumns = extraColumns;
    c.hasText = hasText;
    return c;
}

TEST(SheetColumns, JoinedCellsKeepTheirPlaceAndStopBeforeTheirNeighbours)
{
    // "State" over a wide first column, values flush right: "2400" and the wider "23889"
    // begin in different page columns.
    GridResult grid{4, 3, {100, 20, 30, 50}, {10, 10, 10}};
    std::vector<GridCell> cells{cell(0, 0, 0), cell(3, 0, 0),                    // State, n
                                cell(0, 1, 1), cell(2, 1, 0), cell(3, 1, 0, -1), // Kerala, 2400
                                cell(0, 2, 0), cell(1, 2, 0)};                   // Pooled, 23889
    SheetColumns::join(grid, cells);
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

TEST(SheetColumns, ARuledBoxKeepsItsColumnsAndAHeadingItsSpan)
{
    GridResult grid{3, 2, {50, 50, 50}, {10, 10}};
    GridCell heading = cell(0, 0, 2);
    heading.ruledCell = 0;
    GridCell empty = cell(2, 1, 0, GridCellNoText);
    empty.ruledCell = 3;
    std::vector<GridCell> cells{heading, cell(0, 1, 0), cell(1, 1, 0), empty};
    SheetColumns::join(grid, cells);
    EXPECT_EQ(grid.columnCount, 3);
    EXPECT_EQ(cells[0].extraColumns, 2);
    EXPECT_EQ(cells.size(), 4u);
}

} // namespace
} // namespace veldar
