/*
 * Checks the layout model: COOXDocument's attribute tables that reuse equal entries and its frame
 * ids counted across pages, plus CTableInfo's grid replacement, default style tables and range
 * formatting.
 */
#include "layoutmodel/COOXDocument.h"
#include "layoutmodel/CTableInfo.h"

#include <gtest/gtest.h>

namespace veldar {
namespace {

CTextAttrInfo attr(const char* font, float size, int32_t color = 0, uint8_t bold = 0)
{
    CTextAttrInfo a;
    a.fontName = QString::fromLatin1(font);
    a.size = size;
    a.color = color;
    a.bold = bold;
    return a;
}

TEST(LayoutModel, AttributeTablesKeepOneEntryPerDistinctValue)
{
    COOXDocument doc(1);
    // AddTextAttr returns the index of an equal entry already in the table, or appends a new one;
    // a different bold flag alone is enough to make a new entry.
    EXPECT_EQ(doc.AddTextAttr(attr("Arial", 9.5f)), 0);
    EXPECT_EQ(doc.AddTextAttr(attr("Times", 12)), 1);
    EXPECT_EQ(doc.AddTextAttr(attr("Arial", 9.5f)), 0);
    EXPECT_EQ(doc.AddTextAttr(attr("Arial", 9.5f, 0, 1)), 2);
    EXPECT_EQ(doc.textAttrs.size(), 3u);

    CParaAtt a = CParaAtt::exactHeight(240);
    CParaAtt b = a;
    // Two paragraph attributes that differ only in the last tab stop get separate entries.
    b.tabPos[9] = 720; // only the tenth tab stop differs
    EXPECT_EQ(doc.AddParaAtt(a), 0);
    EXPECT_EQ(doc.AddParaAtt(b), 1);
    EXPECT_EQ(doc.AddParaAtt(CParaAtt::exactHeight(240)), 0);
    EXPECT_EQ(doc.paraAtts.size(), 2u);
}

TEST(LayoutModel, FramesTakeDocumentWideIds)
{
    COOXDocument doc(2);
    CPageInfo& first = *doc.pages[0];
    CPageInfo& second = *doc.pages[1];
    // Asking for zero frames adds nothing and returns -1.
    EXPECT_EQ(first.AddFrame(0), -1);
    EXPECT_TRUE(first.frames.empty());

    first.ResetFrames(2);
    EXPECT_EQ(first.frames[0]->id, 1);
    EXPECT_EQ(first.frames[1]->id, 2);
    // The id counter is shared by all pages: the first page's two frames take 1 and 2, the second
    // page's three take 3 to 5, and the call returns the index of the last frame added.
    EXPECT_EQ(second.AddFrame(3), 2);
    EXPECT_EQ(second.frames[2]->id, 5);
    EXPECT_EQ(first.AddFrame(1), 2);
    // A later frame on the first page continues the shared count at 6.
    EXPECT_EQ(first.frames[2]->id, 6);
    EXPECT_EQ(first.width, 11906);
    EXPECT_EQ(first.height, 16838);
}

TEST(LayoutModel, GridSizeReplacesThePreviousGrid)
{
    CTableInfo table;
    table.SetGridSize(3, 4);
    table.SetColWidth(1, 500);
    table.cell(2, 3).sharedStringIdx = 7;
    // The new size discards the old cells and widths: column widths return to 1080, row heights to
    // 300 and string indices to -1.
    table.SetGridSize(2, 2);
    ASSERT_EQ(table.rowCount(), 2);
    ASSERT_EQ(table.colCount(), 2);
    EXPECT_EQ(table.cells.size(), 4u);
    EXPECT_EQ(table.cols[1].width, 1080);
    EXPECT_EQ(table.rows[0].height, 300);
    EXPECT_EQ(table.cell(1, 1).sharedStringIdx, -1);
}

TEST(LayoutModel, NewTableStartsWithDefaultStyleTables)
{
    CTableInfo table;
    ASSERT_EQ(table.fonts.size(), 1u);
    EXPECT_EQ(table.fonts[0].fontName, QStringLiteral("Calibri"));
    EXPECT_EQ(table.fonts[0].size, 10.0f);
    ASSERT_EQ(table.fills.size(), 2u);
    EXPECT_EQ(table.fills[1].pattern, PatternGray125);
    EXPECT_EQ(table.cellStyles[0].vAlign, VAlignCenter);
    // A fill equal to the first default one returns its index, 0, and a shared string with no runs
    // is refused with -1.
    EXPECT_EQ(table.AddFill(0, PatternNone), 0);
    EXPECT_EQ(table.AddSharedString(CSharedString{}), -1);
}

TEST(LayoutModel, CellRangePutsEdgesOnTheRangeOutlineAndTextTopLeft)
{
    CTableInfo table;
    table.SetGridSize(3, 4);
    CCellFormat format;
    // Colour and style pairs in the order left, top, right, bottom, as the checks below show.
    format.edges = {0x111111, BorderThin,  0x222222, BorderThin,
                    0x333333, BorderThick, 0x444444, BorderThin};
    CSharedString text;
    text.runs.push_back(table.fonts[0]);
    text.texts.push_back(u"x");
    format.stringIdx = table.AddSharedString(text);
    // Bounds are inclusive; edges go only on the range's outline, so a middle top cell gets only
    // the top edge, and the text goes only to the top-left cell.
    table.SetCellRange(0, 0, 1, 2, format); // 2 rows × 3 columns
    // This range runs past the 3 × 4 grid; the part inside it still takes the format and text.
    table.SetCellRange(2, 3, 3, 4, format); // reaches outside the grid

    auto edges = [&](int row, int col) {
        return table.borders[table.cellStyles[table.cell(row, col).styleIdx].borderIdx];
    };
    const CBorderInfo middleTop = edges(0, 1);
    EXPECT_EQ(middleTop.topStyle, BorderThin);
    EXPECT_EQ(middleTop.topColor, 0x222222);
    EXPECT_EQ(middleTop.leftStyle, BorderNone);
    EXPECT_EQ(middleTop.rightStyle, BorderNone);
    EXPECT_EQ(middleTop.bottomStyle, BorderNone);
    EXPECT_EQ(edges(0, 0).leftStyle, BorderThin);
    EXPECT_EQ(edges(1, 2).rightStyle, BorderThick);
    EXPECT_EQ(edges(1, 2).bottomStyle, BorderThin);

    EXPECT_EQ(table.cell(0, 0).sharedStringIdx, 0);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row || col) {
                EXPECT_EQ(table.cell(row, col).sharedStringIdx, -1) << row << "," << col;
            }
        }
    // Rows the ranges touch are marked as having content.
    EXPECT_EQ(table.rows[1].hasContent, 1);
    EXPECT_EQ(table.rows[2].hasContent, 1);
    EXPECT_EQ(table.cell(2, 3).sharedStringIdx, 0);
}

} // namespace
} // namespace veldar
