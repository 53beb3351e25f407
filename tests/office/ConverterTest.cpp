/*
 * Drives COOXConverter in the order a conversion uses: BeginDocument, BeginPage for each page,
 * then text flows, columns, images and tables, and finally SaveDocument. It checks the document
 * model this builds. Page sizes come out in twips, flows get spacer and filler lines with minimum
 * heights, and horizontal gaps become TAB pieces. It also covers dropped Wingdings characters,
 * vertical columns split at jumps, and tables with merges, borders, fills and cell text.
 * alignTextInCell's rules are checked on their own, and a save that is cancelled or misses a page
 * must fail and leave no file in the output or scratch folder.
 */
#include "common/CellAlignment.h"
#include "common/ScratchFolder.h"
#include "layoutmodel/COOXDocument.h"
#include "layoutmodel/COOXMonitor.h"
#include "layoutmodel/CTableInfo.h"
#include "office/COOXConverter.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/PictureFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace veldar {
namespace {

using test::makeLine;
using test::makeSpan;
using test::textRef;

// 2550 / 300 and 3300 / 300 give 8.5 × 11 inches.
constexpr int kLetterWidth = 2550, kLetterHeight = 3300; // pixels at 300 dpi

const CFrameInfo& flowFrame(const COOXConverter& conv, int page = 0)
{
    // Frame 0 of a page holds pictures, frame 1 the text flow or table, and later frames the
    // vertical columns.
    return *conv.document()->pages[page]->frames[1];
}

std::vector<std::u16string> piecesOf(const CLineInfo& line)
{
    return line.texts;
}

TEST(Converter, PageSizeFollowsTheTarget)
{
    COOXConverter word;
    ASSERT_EQ(word.BeginDocument(TargetWord, 1), 0);
    word.BeginPage(1, 300, kLetterWidth, kLetterHeight, TargetWord);
    // A Word page is 10 % larger than the PDF page; a slide is not.
    EXPECT_EQ(word.document()->pages[0]->width, 13464);
    EXPECT_EQ(word.document()->pages[0]->height, 17424);
    EXPECT_EQ(word.document()->pages[0]->frames.size(), 2u);

    COOXConverter slides;
    ASSERT_EQ(slides.BeginDocument(TargetPowerPoint, 2), 0);
    slides.BeginPage(1, 300, kLetterWidth, kLetterHeight, TargetPowerPoint);
    slides.BeginPage(2, 300, 3000, 1000, TargetPowerPoint);
    const COOXDocument& doc = *slides.document();
    EXPECT_EQ(doc.pages[0]->width, 12240);
    EXPECT_EQ(doc.pages[0]->height, 15840);
    // At 300 dpi a pixel is 914400 / 300 = 3048 EMU, so the 3000-pixel width gives 9144000 and the
    // 3300-pixel height gives 3300 × 3048 = 10058400.
    EXPECT_EQ(doc.slideWidthEmu, 3000 * 3048); // the widest page
    EXPECT_EQ(doc.slideHeightEmu, 10058400);   // the tallest page
    // The default text attribute at index 0 is Arial 9.5 for slides.
    EXPECT_EQ(doc.textAttrs[0].fontName, QStringLiteral("Arial"));
    EXPECT_EQ(doc.textAttrs[0].size, 9.5f);
}

TEST(Converter, OperationsWithoutACurrentPageFail)
{
    COOXConverter conv;
    EXPECT_EQ(conv.BeginDocument(4, 1), -1); // images: not an Office target
    ASSERT_EQ(conv.BeginDocument(TargetWord, 1), 0);
    conv.BeginPage(2, 300, kLetterWidth, kLetterHeight, TargetWord); // out of range
    const std::vector<TextLine> lines{makeLine({makeSpan(u"a", {0, 0, 10, 10})})};
    // There is no current page, so both calls that have text to add return false.
    EXPECT_FALSE(conv.AddTextFlow(lines, {textRef(0, 0)}, {0, 0, 100, 100}, TargetWord, true));
    EXPECT_FALSE(conv.AddTextBlock(lines, {textRef(0, 0)}, {0, 0, 100, 100}, TargetWord, 1));
    EXPECT_TRUE(conv.AddTextBlock({}, {}, {0, 0, 100, 100}, TargetWord, 1)); // nothing to add
}

TEST(Converter, HorizontalGapsBecomeTabPieces)
{
    COOXConverter conv;
    // On success BeginDocument returns the default text attribute's index, 0 in the checks above.
    const int defaultAttr = conv.BeginDocument(TargetWord, 1);
    conv.BeginPage(1, 300, kLetterWidth, kLetterHeight, TargetWord);
    // 100 pixels at 300 dpi are 24 points: twenty 1.2-point TABs.
    const std::vector<TextLine> lines{
        makeLine({makeSpan(u"A", {100, 50, 200, 90}), makeSpan(u"B", {300, 50, 400, 90}, "Times"),
                  makeSpan(u"C", {400, 50, 450, 90}, "Times")})};
    ASSERT_TRUE(conv.AddTextFlow(lines, {textRef(0, 0)}, {0, 0, kLetterWidth, kLetterHeight},
                                 TargetWord, true));
    const CFrameInfo& flow = flowFrame(conv);
    ASSERT_EQ(flow.lines.size(), 2u); // a spacer down to the text, then the text
    const CLineInfo& p = *flow.lines[1];
    // A starts 100 pixels from the left edge, which gives twenty TABs. The 100 pixels between A's
    // right at 200 and B at 300 give twenty more. B and C touch, so nothing comes between them.
    EXPECT_EQ(piecesOf(p), (std::vector<std::u16string>{std::u16string(20, u'\t'), u"A",
                                                        std::u16string(20, u'\t'), u"B", u"C"}));
    EXPECT_EQ(p.textAttrIdx[0], defaultAttr); // the gap before a line's first run
    // The TAB piece before B takes B's attribute, so a gap between runs is written in the
    // following run's font.
    EXPECT_EQ(p.textAttrIdx[2], p.textAttrIdx[3]);
}

TEST(Converter, WingdingsBulletsAreLeftOut)
{
    COOXConverter conv;
    conv.BeginDocument(TargetWord, 1);
    conv.BeginPage(1, 300, kLetterWidth, kLetterHeight, TargetWord);
    const std::vector<TextLine> lines{
        makeLine({makeSpan(u"\x83", {0, 0, 10, 20}, "Wingdings")}),
        makeLine({makeSpan(u"\x83", {0, 40, 10, 60}, "Arial")}),
        makeLine({makeSpan(u"\x84\x84", {0, 80, 10, 100}, "Wingdings-Regular")})};
    ASSERT_TRUE(conv.AddTextFlow(lines, {textRef(0, 0), textRef(1, 1), textRef(2, 2)},
                                 {0, 0, kLetterWidth, kLetterHeight}, TargetWord, true));
    std::u16string text;
    for (const auto& line : flowFrame(conv).lines)
        for (const auto& piece : line->texts)
            text += piece;
    // Only the first line is dropped: the same character stays in Arial, and the two in
    // Wingdings-Regular stay too.
    EXPECT_EQ(text, u"\x83\x84\x84");
}

TEST(Converter, ColumnsOfVerticalWritingBreakWhereTheirPitchDoes)
{
    // Five characters 200 px (48 pt at 300 dpi) apart, then two more after a jump of 500 px:
    // two boxes, each at its characters' place, lines of 48 pt. The bracket stands upright.
    COOXConverter conv;
    conv.BeginDocument(TargetPowerPoint, 1);
    conv.BeginPage(1, 300, kLetterWidth, kLetterHeight, TargetPowerPoint);
    TextSpan span = makeSpan(u"\uff08\u3044\u3046\u3048\u304a\u304b\u304d", {1000, 0, 1200, 1700},
                             "MS Mincho", 48);
    const int tops[] = {0, 200, 400, 600, 800, 1300, 1500};
    for (size_t i = 0; i < span.charBoxes.size(); ++i)
        span.charBoxes[i] = {1000, tops[i], 1200, tops[i] + 200};
    TextLine column = makeLine({span});
    column.vertical = 1;
    ASSERT_TRUE(conv.AddTextColumn(column, 300, TargetPowerPoint));
    const COOXDocument& doc = *conv.document();
    const auto& frames = doc.pages[0]->frames;
    ASSERT_EQ(frames.size(), 4u); // pictures, flow, two columns
    // The jump from 800 to 1300 is 500 pixels against a pitch of 200, so the column splits there;
    // 1300 pixels is 1300 × 4.8 = 6240 twips.
    for (const auto& [index, text, top] : {std::tuple{2, u"\ufe35\u3044\u3046\u3048\u304a", 0},
                                           std::tuple{3, u"\u304b\u304d", 6240}}) {
        const CFrameInfo& frame = *frames[index];
        EXPECT_TRUE(frame.column);
        EXPECT_EQ(frame.rect.top, top);
        ASSERT_EQ(frame.lines.size(), 1u);
        EXPECT_EQ(frame.lines[0]->texts, std::vector<std::u16string>{text});
        // 960 twips is the 200-pixel pitch: 48 points × 20.
        EXPECT_EQ(doc.paraAtts[frame.lines[0]->paraAtt].lineHeight, 960);
    }
}

TEST(Converter, ShortTextGetsTheTargetsMinimumHeight)
{
    for (const auto& [target, height] :
         {std::pair{TargetWord, 14.0}, std::pair{TargetPowerPoint, 10.0}}) {
        COOXConverter conv;
        conv.BeginDocument(target, 1);
        conv.BeginPage(1, 300, kLetterWidth, kLetterHeight, target);
        const std::vector<TextLine> lines{makeLine({makeSpan(u"a", {0, 0, 50, 1})})}; // 4 twips
        conv.AddTextFlow(lines, {textRef(0, 0)}, {0, 0, kLetterWidth, kLetterHeight}, target, true);
        ASSERT_EQ(flowFrame(conv).lines.size(), 1u);
        // The 4-twip line is raised to the target's minimum, 14 for TargetWord and 10 for
        // TargetPowerPoint.
        EXPECT_EQ(conv.document()->paraAtts[flowFrame(conv).lines[0]->paraAtt].lineHeight, height);
    }
}

TEST(Converter, TextFlowFillsDownToTheRegionBottomUnlessLast)
{
    // When the flow is not the last, a filler line reaches toward the region bottom. 1000 pixels
    // is 4800 twips, the text ends at 720 (region top 240, spacer 240, text 240), and a further 20
    // twips are kept back.
    for (const bool last : {false, true}) {
        COOXConverter conv;
        conv.BeginDocument(TargetWord, 1);
        conv.BeginPage(1, 300, kLetterWidth, kLetterHeight, TargetWord);
        const std::vector<TextLine> lines{makeLine({makeSpan(u"a", {0, 100, 50, 150})})};
        conv.AddTextFlow(lines, {textRef(0, 0)}, {0, 50, kLetterWidth, 1000}, TargetWord, last);
        const COOXDocument& doc = *conv.document();
        std::vector<double> heights;
        for (const auto& line : flowFrame(conv).lines)
            heights.push_back(doc.paraAtts[line->paraAtt].lineHeight);
        // From the region top (240 twips) the text starts 240 twips lower and is 240 high.
        if (last)
            EXPECT_EQ(heights, (std::vector<double>{240, 240}));
        else
            EXPECT_EQ(heights, (std::vector<double>{240, 240, 4800 - 20 - 720}));
    }
}

TEST(Converter, ImagesArePlacedInTwips)
{
    test::TempDir dir;
    const std::string path = dir.file("temp.jpg");
    test::writeTestJpeg(path, 64, 64);
    const std::string bad = dir.file("bad.jpg");
    QFile badFile(QString::fromStdString(bad));
    badFile.open(QIODevice::WriteOnly);
    badFile.write("not a picture");
    badFile.close();

    COOXConverter conv;
    conv.BeginDocument(TargetWord, 1);
    conv.BeginPage(1, 300, kLetterWidth, kLetterHeight, TargetWord);
    ASSERT_TRUE(
        conv.AddImage({0, 0, 2550, 3300}, 300, test::takePictureFile(path), TargetWord, 1));
    // A file that holds text cannot be read as a picture, so AddImage returns false and the
    // pictures frame keeps its single line.
    EXPECT_FALSE(conv.AddImage({0, 0, 10, 10}, 300, test::pictureFile(bad), TargetWord, 0));

    const CFrameInfo& pictures = *conv.document()->pages[0]->frames[0];
    EXPECT_EQ(pictures.kind, FramePictures);
    ASSERT_EQ(pictures.lines.size(), 1u);
    // At 4.8 twips per pixel, 2550 × 3300 pixels becomes 12240 × 15840 twips.
    EXPECT_EQ(pictures.lines[0]->rect, (CRect{0, 0, 12240, 15840}));
    // This matches the 1 passed as AddImage's last argument.
    EXPECT_EQ(pictures.lines[0]->behindText, 1);
    EXPECT_TRUE(pictures.lines[0]->picture);
}

struct AlignCase
{
    const char* name;
    PixelRect text;
    CellAlignmentRule rule;
    int hAlign, vAlign, indent;
    int spaceBefore = 0, spaceAfter = 0; ///< twips
};

void PrintTo(const AlignCase& c, std::ostream* os)
{
    *os << c.name;
}

class CellAlignmentRules : public testing::TestWithParam<AlignCase>
{
};

TEST_P(CellAlignmentRules, FollowTheGapsAroundTheText)
{
    const AlignCase& c = GetParam();
    const CellAlignment a = alignTextInCell({100, 100, 200, 200}, c.text, 300, c.rule);
    EXPECT_EQ(a.hAlign, c.hAlign);
    EXPECT_EQ(a.vAlign, c.vAlign);
    EXPECT_EQ(a.indent, c.indent);
    EXPECT_EQ(a.spaceBefore, c.spaceBefore);
    EXPECT_EQ(a.spaceAfter, c.spaceAfter);
}

constexpr auto kWord = CellAlignmentRule::WordPowerPoint;
constexpr auto kExcel = CellAlignmentRule::Excel;
// Gaps are measured in the 100 × 100 pixel cell at 300 dpi. A 10-pixel left gap is 2.4 points,
// giving indent 2, and a 30-pixel gap is 7.2 points, giving 7. A 5-pixel top gap is 24 twips
// before the text, and a 10-pixel bottom gap is 48 twips after it. Flush-right text gets hAlign 3
// under kExcel, while kWord keeps 1 with an indent.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellAlignmentRules,
    testing::Values(AlignCase{"top_left", {100, 100, 150, 150}, kWord, 1, 0, 0},
                    AlignCase{"gaps_10_11_centred", {110, 110, 189, 189}, kWord, 2, 1, 0},
                    // 5 pixels from the top at 300 dpi: 24 twips of space before the text.
                    AlignCase{"gaps_10_30_indent_2pt", {110, 105, 170, 170}, kWord, 1, 0, 2, 24},
                    AlignCase{"flush_right_word_left", {130, 130, 200, 200}, kWord, 1, 2, 7},
                    AlignCase{"bottom_with_a_gap", {100, 150, 170, 190}, kWord, 1, 2, 0, 0, 48},
                    AlignCase{"flush_right_excel", {130, 130, 200, 200}, kExcel, 3, 2, 0},
                    AlignCase{"excel_keeps_no_gap", {130, 150, 190, 195}, kExcel, 3, 2, 2}));

TEST(Converter, TablesKeepMergesEdgesFillsAndText)
{
    COOXConverter conv;
    conv.BeginDocument(TargetWord, 1);
    conv.BeginPage(1, 300, kLetterWidth, kLetterHeight, TargetWord);
    // Three columns of 100 pixels and two rows of 50; the merged cell covers all of them.
    GridResult grid{3, 2, {100, 100, 100}, {50, 50}};
    GridCell merged;
    merged.extraColumns = 2;
    merged.extraRows = 1;
    merged.right = 300;
    merged.bottom = 100;
    merged.textIndex = 0;
    merged.hasText = GridCellOneLine;
    merged.ruledCell = 0;
    merged.border[0] = merged.border[1] = merged.border[2] = 1; // no bottom
    RuledCell ruled;
    ruled.borderColor[0] = 0xFF0000FF; // top: blue
    ruled.borderColor[3] = 0xFF00FF00; // left: green
    ruled.borderWidth[3] = 2;
    ruled.fillColor = 0xFFFFEE00;
    const std::vector<TextLine> lines{
        makeLine({makeSpan(u"Head", {140, 40, 160, 60}, "Arial", 11)})};
    const std::vector<RuledCell> ruledCells{ruled};
    const std::vector<GridCell> cells{merged};
    ASSERT_TRUE(conv.AddTable({grid, cells, lines, ruledCells}, 300, 300, TargetWord));

    const CFrameInfo& flow = flowFrame(conv);
    EXPECT_EQ(flow.kind, FrameTable);
    ASSERT_EQ(flow.lines.size(), 1u);
    const CTableInfo& table = *flow.lines[0]->table;
    // 300 pixels at 300 dpi is 1440 twips, a 100-pixel column 480 and a 50-pixel row 240.
    EXPECT_EQ(table.left, 1440);
    EXPECT_EQ(table.cols[0].width, 480);
    EXPECT_EQ(table.rows[1].height, 240);
    // Two extra columns and one extra row become a single merge range over the three columns and
    // two rows.
    EXPECT_EQ(table.merges, (std::vector<tagCellRange>{{0, 2, 0, 1}}));
    const CCellStyle& style = table.cellStyles[table.cell(0, 0).styleIdx];
    // "Head" at 140..160 of 300 pixels across and 40..60 of 100 down has equal gaps on each side,
    // so it is centred both ways.
    EXPECT_EQ(style.hAlign, HAlignCenter);
    EXPECT_EQ(style.vAlign, VAlignCenter);
    EXPECT_EQ(table.fills[style.fillIdx].color, static_cast<int32_t>(0xFFFFEE00));
    const CBorderInfo& topLeft = table.borders[style.borderIdx];
    EXPECT_EQ(topLeft.topStyle, BorderThin);
    // The left side's width of 2 is written as a thick border; the top, with no width set, is
    // written as thin.
    EXPECT_EQ(topLeft.leftStyle, BorderThick);
    EXPECT_EQ(topLeft.leftColor, static_cast<int32_t>(0xFF00FF00));
    const CCellStyle& topRight = table.cellStyles[table.cell(0, 2).styleIdx];
    EXPECT_EQ(table.borders[topRight.borderIdx].rightStyle, BorderNone); // a side without a line
    EXPECT_EQ(table.sharedStrings[table.cell(0, 0).sharedStringIdx].texts,
              std::vector<std::u16string>{u"Head"});
    EXPECT_EQ(table.fonts[style.fontIdx].size, 11.0f);
}

TEST(Converter, ACellOfSeveralLinesKeepsItsRowsAndSideBySidePieces)
{
    COOXConverter conv;
    conv.BeginDocument(TargetWord, 1);
    conv.BeginPage(1, 300, kLetterWidth, kLetterHeight, TargetWord);
    GridResult grid{1, 1, {600}, {200}};
    GridCell cell;
    cell.right = 600;
    cell.bottom = 200;
    cell.hasText = GridCellSeveralLines;
    // Listed out of reading order: the second row first, the footnote mark before its number.
    const std::vector<TextLine> lines{makeLine({makeSpan(u"second row", {20, 110, 300, 160})}),
                                      makeLine({makeSpan(u"1", {262, 18, 272, 45}, "Arial", 6)}),
                                      makeLine({makeSpan(u"273.879.750", {20, 20, 260, 70})})};
    const std::vector<RuledCell> noRules;
    ASSERT_TRUE(conv.AddTable({grid, {cell}, lines, noRules}, 0, 300, TargetWord));
    const CTableInfo& table = *flowFrame(conv).lines[0]->table;
    // The pieces come out in reading order: the upper row left to right with the footnote mark
    // after its number, then the lower row, which starts with a line break.
    EXPECT_EQ(table.sharedStrings[table.cell(0, 0).sharedStringIdx].texts,
              (std::vector<std::u16string>{u"273.879.750", u"1", u"\nsecond row"}));
}

class CancelAfterFirstPage : public COOXMonitor
{
public:
    bool cancelled() const override { return pages > 0; }
    // Once pagesWritten reports a page done, cancelled() turns true, so the save stops after one
    // page.
    void pagesWritten(int done, int) override { pages = done; }
    int pages = 0;
};

// Every writer fails a save that was stopped or that misses a page, and leaves nothing behind.
class UnfinishedSave : public testing::TestWithParam<int>
{
};

TEST_P(UnfinishedSave, ACancelledOrUnfinishedSaveLeavesNothing)
{
    const int target = GetParam();
    test::TempDir staging, out;
    // Scratch files go to staging, so the test can check that a failed save leaves nothing there
    // either.
    ScratchFolder::redirect(QString::fromStdString(staging.path()));
    const QString path =
        QString::fromStdString(out.file(target == TargetWord ? "a.docx" : "a.pptx"));
    {
        CancelAfterFirstPage monitor;
        COOXConverter conv;
        conv.SetMonitor(&monitor);
        conv.BeginDocument(target, 2);
        for (int p = 1; p <= 2; ++p) {
            conv.BeginPage(p, 300, kLetterWidth, kLetterHeight, target);
            const std::string jpeg = staging.file("bg.jpg");
            test::writeTestJpeg(jpeg, 16, 16);
            conv.AddImage({0, 0, kLetterWidth, kLetterHeight}, 300, test::takePictureFile(jpeg),
                          target, 1);
        }
        EXPECT_FALSE(conv.SaveDocument(target, path));
        EXPECT_EQ(monitor.pages, 1);
    }
    {
        COOXConverter conv;
        conv.BeginDocument(target, 2);
        conv.BeginPage(1, 300, kLetterWidth, kLetterHeight, target); // page 2 is never begun
        EXPECT_FALSE(conv.SaveDocument(target, path));
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(QString::fromStdString(staging.path())).isEmpty());
    EXPECT_TRUE(QDir(QString::fromStdString(out.path())).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(OfficeDocument, UnfinishedSave,
                         testing::Values(TargetWord, TargetPowerPoint));

} // namespace
} // namespace veldar
