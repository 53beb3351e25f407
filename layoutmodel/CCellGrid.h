#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace veldar {

/// One grid position of a table or worksheet.
struct CCell
{
    int32_t styleIdx = 0;
    int32_t sharedStringIdx = -1; ///< -1 = empty
    /// Worksheets: the value of a cell whose text is plainly a number (its style's number
    /// format shows the same text); such a cell has no string.
    std::optional<double> number;
};

struct CRowInfo
{
    static constexpr int32_t kDefaultHeight = 300; ///< twips
    int32_t height = kDefaultHeight;
    int32_t hasContent = 0;
};

struct CColInfo
{
    static constexpr int32_t kDefaultWidth = 1080; ///< twips
    int32_t width = kDefaultWidth;
};

/// A merged range, 0-based and inclusive.
struct tagCellRange
{
    int32_t firstCol = 0, lastCol = 0, firstRow = 0, lastRow = 0;

    bool contains(int row, int col) const
    {
        return row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol;
    }
    bool operator==(const tagCellRange&) const = default;
};

/// The rows, columns, cells and merged ranges of a Word or PowerPoint table or of a worksheet.
class CCellGrid
{
public:
    /// Replaces the grid by `rows` × `cols` empty cells of the default sizes.
    void SetGridSize(int rows, int cols);
    void SetRowHeight(int row, int32_t twips);
    void SetColWidth(int col, int32_t twips);
    /// Appends a merged range; overlaps are not checked.
    void AddMerge(int firstRow, int firstCol, int lastRow, int lastCol);

    int rowCount() const { return static_cast<int>(rows.size()); }
    int colCount() const { return static_cast<int>(cols.size()); }
    bool inside(int row, int col) const
    {
        return row >= 0 && col >= 0 && row < rowCount() && col < colCount();
    }
    /// The cell at a position inside the grid.
    CCell& cell(int row, int col) { return cells[static_cast<size_t>(row) * cols.size() + col]; }
    const CCell& cell(int row, int col) const
    {
        return cells[static_cast<size_t>(row) * cols.size() + col];
    }
    /// The first merged range that covers a position, or null.
    const tagCellRange* mergeAt(int row, int col) const;

    std::vector<CCell> cells; ///< row-major
    std::vector<CRowInfo> rows;
    std::vector<CColInfo> cols;
    std::vector<tagCellRange> merges;
};

} // namespace veldar
