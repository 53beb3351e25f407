/*
 * Tests of the PowerPoint output. The SavedDocumentTest fixture's begin, page, text, picture and
 * save build and save a presentation through the converter, and part() reads a package entry back,
 * so each test looks for literal XML fragments in the saved parts. Two further tests call
 * slideParagraph and CBrDMLParagraphPro directly, for gap handling and paragraph properties. Page
 * coordinates are pixels at 300 dpi, where one pixel is 4.8 twips or 3048 EMU, and one twip is 635
 * EMU.
 */
#include "layoutmodel/COOXDocument.h"
#include "layoutmodel/CParaAtt.h"
#include "office/COOXConverter.h"
#include "office/dml/CBrDMLParagraph.h"
#include "office/pptx/PptxSlideContent.h"
#include "office/xml/CBrXmlDocument.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/office/SavedDocumentTest.h"
#include "tests/support/PdfBuilder.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace veldar {
namespace {

using test::countOf;
using test::makeLine;
using test::makeSpan;
using test::textRef;

constexpr int kWidth = 2550, kHeight = 3300; // a Letter page at 300 dpi

using PresentationTest = test::SavedDocumentTest<TargetPowerPoint>;
using test::paragraphRefs;

TEST_F(PresentationTest, PartsComeInOrderAndTheSlideIsTheLargestPage)
{
    begin(2);
    page(1);
    text({makeLine({makeSpan(u"Portrait", {300, 300, 800, 350})})});
    // Page 2 is 3300 wide and 3000 high. The widest page width (3300, page 2) and the tallest page
    // height (3300, page 1) both match the square slide size expected below.
    page(2, kHeight, kWidth - 300); // landscape and a little lower
    text({makeLine({makeSpan(u"Landscape", {300, 300, 800, 350})})});
    const std::string path = save();

    // Expected order: root relationships, document properties, presentation parts, master, eleven
    // layouts each followed by its rels, then slides each followed by its rels, with
    // [Content_Types].xml last.
    std::vector<std::string> expected{"_rels/.rels",
                                      "docProps/app.xml",
                                      "docProps/core.xml",
                                      "ppt/presentation.xml",
                                      "ppt/_rels/presentation.xml.rels",
                                      "ppt/presProps.xml",
                                      "ppt/viewProps.xml",
                                      "ppt/tableStyles.xml",
                                      "ppt/theme/theme1.xml",
                                      "ppt/slideMasters/slideMaster1.xml",
                                      "ppt/slideMasters/_rels/slideMaster1.xml.rels"};
    for (int k = 1; k <= 11; ++k) {
        expected.push_back("ppt/slideLayouts/slideLayout" + std::to_string(k) + ".xml");
        expected.push_back("ppt/slideLayouts/_rels/slideLayout" + std::to_string(k) + ".xml.rels");
    }
    for (int n = 1; n <= 2; ++n) {
        expected.push_back("ppt/slides/slide" + std::to_string(n) + ".xml");
        expected.push_back("ppt/slides/_rels/slide" + std::to_string(n) + ".xml.rels");
    }
    expected.push_back("[Content_Types].xml");
    EXPECT_EQ(test::zipNames(path), expected);

    // 3300 pixels at 300 dpi: 3300 × 3048 EMU, in both directions.
    EXPECT_NE(part("ppt/presentation.xml")
                  .find("<p:sldSz cx=\"10058400\" cy=\"10058400\" type=\"custom\" />"),
              std::string::npos);
    // One sldId per page.
    EXPECT_EQ(countOf(part("ppt/presentation.xml"), "<p:sldId "), 2);
    EXPECT_NE(part("docProps/app.xml").find("<Slides>2</Slides>"), std::string::npos);
    // Slide 2's first relationship must point at layout 7.
    EXPECT_NE(part("ppt/slides/_rels/slide2.xml.rels")
                  .find("Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/slideLayout\" Target=\"../slideLayouts/slideLayout7.xml\""),
              std::string::npos);
    EXPECT_NE(part("ppt/slideLayouts/slideLayout5.xml").find("<p:cSld name=\"Comparison\">"),
              std::string::npos);
}

TEST_F(PresentationTest, TheBackgroundIsThePageRenderOrWhite)
{
    begin(2);
    page(1);
    text({makeLine({makeSpan(u"No pictures", {300, 300, 800, 350})})});
    page(2);
    // The picture covering the whole page, with last argument 1, must become the slide background;
    // the smaller one, with 0, must become an ordinary picture.
    picture({0, 0, kWidth, kHeight}, 1);
    picture({300, 600, 900, 1200}, 0);
    save();

    const std::string plain = part("ppt/slides/slide1.xml");
    // A page without pictures gets a solid white background.
    EXPECT_NE(plain.find("<p:bg><p:bgPr><a:solidFill><a:srgbClr val=\"ffffff\" />"),
              std::string::npos);
    EXPECT_EQ(countOf(plain, "<p:pic>"), 0);

    const std::string slide = part("ppt/slides/slide2.xml");
    // rId1 is the layout relationship, so the background picture takes rId2 and the ordinary
    // picture rId3.
    EXPECT_NE(slide.find("<p:bg><p:bgPr><a:blipFill><a:blip r:embed=\"rId2\" />"),
              std::string::npos);
    // The picture's 300 and 600 pixel offsets give 914400 and 1828800 EMU, and its 600 × 600 pixel
    // size gives 1828800 EMU on each side.
    EXPECT_EQ(countOf(slide, "<p:pic>"), 1);
    // 300 pixels at 300 dpi = 1440 twips = 914400 EMU.
    EXPECT_NE(slide.find("<a:off x=\"914400\" y=\"1828800\" /><a:ext cx=\"1828800\" "
                         "cy=\"1828800\" />"),
              std::string::npos);
    EXPECT_NE(slide.find("<a:blip r:embed=\"rId3\" />"), std::string::npos);
    const std::string rels = part("ppt/slides/_rels/slide2.xml.rels");
    // The media files are numbered in the order the pictures were staged.
    EXPECT_NE(rels.find("Target=\"../media/fImage1.jpeg\""), std::string::npos);
    EXPECT_NE(rels.find("Target=\"../media/fImage2.jpeg\""), std::string::npos);
}

TEST_F(PresentationTest, TextBoxIdsStartAt2050OnEverySlide)
{
    begin(2);
    page(1);
    text({makeLine({makeSpan(u"Flow", {300, 300, 800, 350})})});
    for (int box = 0; box < 2; ++box) {
        const std::vector<TextLine> lines{makeLine({makeSpan(u"Box", {0, 0, 300, 50})})};
        // Box rectangles are in twips. For box 0, {1440, 2880, 4320, 3600} gives x 914400, y
        // 1828800, width 2880 twips (1828800 EMU) and height 720 twips (457200 EMU), as checked
        // below.
        ASSERT_TRUE(conv.AddTextBlock(lines, paragraphRefs(lines),
                                      {1440, 2880 * (box + 1), 4320, 2880 * (box + 1) + 720},
                                      TargetPowerPoint, 1));
    }
    page(2);
    text({makeLine({makeSpan(u"Second", {300, 300, 800, 350})})});
    save();

    const std::string first = part("ppt/slides/slide1.xml");
    // The flow text and the two boxes take the ids 2050, 2051 and 2052.
    EXPECT_NE(first.find("<p:cNvPr id=\"2050\""), std::string::npos);
    EXPECT_NE(first.find("<p:cNvPr id=\"2051\""), std::string::npos);
    EXPECT_NE(first.find("<p:cNvPr id=\"2052\""), std::string::npos);
    EXPECT_NE(first.find("<a:off x=\"914400\" y=\"1828800\" /><a:ext cx=\"1828800\" "
                         "cy=\"457200\" />"),
              std::string::npos);
    // Numbering restarts on slide 2, which holds only its one flow text shape.
    EXPECT_NE(part("ppt/slides/slide2.xml").find("<p:cNvPr id=\"2050\""), std::string::npos);
    EXPECT_EQ(countOf(part("ppt/slides/slide2.xml"), "<p:sp>"), 1);
}

TEST_F(PresentationTest, RunsKeepTheirLookAndGapsKeepTheirPlace)
{
    begin(1);
    page(1);
    TextSpan bold = makeSpan(u"Bold", {300, 300, 600, 350}, "Georgia", 14.5f);
    // 14.5 points becomes sz 1450, in hundredths of a point. red 0xC0, with green and blue left at
    // 0, becomes colour C00000.
    bold.bold = 1;
    bold.underline = 1;
    bold.red = 0xC0;
    TextSpan italic = makeSpan(u"italic", {900, 300, 1200, 350});
    italic.italic = 1;
    text({makeLine({bold, italic})});
    save();
    const std::string slide = part("ppt/slides/slide1.xml");
    // The font name is written for the latin, east-Asian and complex scripts alike.
    EXPECT_NE(slide.find("<a:rPr sz=\"1450\" b=\"1\" u=\"sng\"><a:solidFill><a:srgbClr "
                         "val=\"C00000\" /></a:solidFill><a:latin typeface=\"Georgia\" /><a:ea "
                         "typeface=\"Georgia\" /><a:cs typeface=\"Georgia\" /></a:rPr><a:t>Bold"),
              std::string::npos);
    // The italic span keeps the default font size of 12 points, hence sz 1200.
    EXPECT_NE(slide.find("<a:rPr sz=\"1200\" i=\"1\">"), std::string::npos);
    // The line starts 300 pixels (1440 twips) in: the paragraph's margin. The run 300 pixels
    // after the first one's end goes into a box of its own at its place, 900 pixels in, on the
    // line's height below the spacer above it.
    EXPECT_NE(slide.find("<a:pPr marL=\"914400\" indent=\"0\""), std::string::npos);
    // The second run's box is the next shape, with id 2051.
    EXPECT_NE(slide.find("<p:cNvPr id=\"2051\" name=\"TextBox 2\" />"), std::string::npos);
    // 900 pixels × 3048 = 2743200 EMU and 300 pixels × 3048 = 914400 EMU.
    EXPECT_NE(slide.find("<a:off x=\"2743200\" y=\"914400\" />"), std::string::npos);
    // No TAB character may remain on the slide.
    EXPECT_EQ(slide.find("\t"), std::string::npos);
    // The boxes do not wrap, have zero insets and are anchored at the top.
    EXPECT_NE(slide.find("<a:bodyPr wrap=\"none\" lIns=\"0\" tIns=\"0\" rIns=\"0\" bIns=\"0\" "
                         "anchor=\"t\">"),
              std::string::npos);
}

TEST_F(PresentationTest, TablesMergeBorderAndFillTheirCells)
{
    begin(1);
    page(1);
    // 3 × 2: a header across both columns, then a label down two rows beside two cells.
    GridResult grid{2, 3, {600, 300}, {100, 80, 80}};
    // One ruled box with ARGB colours serves only the header. The writer is expected to drop the
    // alpha, giving D9E2F3 and 203040.
    std::vector<RuledCell> ruled(1);
    ruled[0].fillColor = 0xFFD9E2F3;
    for (uint32_t& c : ruled[0].borderColor)
        c = 0xFF203040;
    for (int32_t& w : ruled[0].borderWidth)
        w = 3;
    std::vector<GridCell> cells;
    std::vector<TextLine> lines;
    auto cell = [&](int col, int row, int cols, int rows, const std::u16string& text) {
        GridCell g;
        g.column = col;
        g.row = row;
        g.extraColumns = cols - 1;
        g.extraRows = rows - 1;
        g.left = col * 600;
        g.top = row * 100;
        g.right = g.left + 300 * cols;
        g.bottom = g.top + 80 * rows;
        lines.push_back(makeLine({makeSpan(text, {g.left, g.top, g.left + 200, g.top + 50})}));
        g.textIndex = static_cast<int>(lines.size()) - 1;
        g.hasText = GridCellOneLine;
        // Only the header row is ruled and gets all four edges.
        if (row == 0) {
            g.ruledCell = 0;
            for (uint8_t& f : g.border)
                f = 1;
        }
        cells.push_back(g);
    };
    cell(0, 0, 2, 1, u"Header");
    cell(0, 1, 1, 2, u"Label");
    cell(1, 1, 1, 1, u"A");
    cell(1, 2, 1, 1, u"B");
    // A left offset of 300 pixels becomes x 914400 EMU.
    ASSERT_TRUE(conv.AddTable({grid, cells, lines, ruled}, 300, 300, TargetPowerPoint));
    save();

    const std::string slide = part("ppt/slides/slide1.xml");
    // 600 pixels = 2880 twips = 1828800 EMU; 100 pixels = 304800 EMU.
    EXPECT_NE(slide.find("<a:gridCol w=\"1828800\" /><a:gridCol w=\"914400\" />"),
              std::string::npos);
    EXPECT_NE(slide.find("<a:tr h=\"304800\"><a:tc gridSpan=\"2\">"), std::string::npos);
    // The grid column covered by the header's span is written as an hMerge placeholder, and the
    // cell under Label as a vMerge placeholder. That makes 3 rows × 2 columns = 6 cells.
    EXPECT_NE(slide.find("<a:tc hMerge=\"1\">"), std::string::npos);
    EXPECT_NE(slide.find("<a:tc rowSpan=\"2\">"), std::string::npos);
    EXPECT_NE(slide.find("<a:tc vMerge=\"1\">"), std::string::npos);
    EXPECT_EQ(countOf(slide, "</a:tc>"), 6);
    EXPECT_NE(slide.find("<a:lnT w=\"19050\" cmpd=\"sng\"><a:solidFill><a:srgbClr val=\"203040\""),
              std::string::npos);
    EXPECT_NE(slide.find("<a:solidFill><a:srgbClr val=\"D9E2F3\" /></a:solidFill></a:tcPr>"),
              std::string::npos);
    // Edges that are not ruled are written as zero-width lines without fill.
    EXPECT_NE(slide.find("<a:lnL w=\"0\"><a:noFill /></a:lnL>"), std::string::npos);
    EXPECT_NE(slide.find("<a:t>Header</a:t>"), std::string::npos);
    // The table sits at its left offset, at the top of the flow.
    EXPECT_NE(slide.find("<p:xfrm><a:off x=\"914400\" y=\"0\" /><a:ext cx=\"2743200\" "
                         "cy=\"792480\" /></p:xfrm>"),
              std::string::npos);
    EXPECT_NE(slide.find("<a:tableStyleId>{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}"),
              std::string::npos);
}

// A gap keeps its TABs where the page gives no place for the text after it, becomes a space
// when it is narrower than half an em, and starts a placed part when it is wider.
TEST(PresentationParagraph, GapsBecomeTabsSpacesOrPlacedParts)
{
    COOXDocument document(1);
    CTextAttrInfo twelve;
    twelve.size = 12;
    const int attr = document.AddTextAttr(twelve);
    CLineInfo line;
    // The leading TABs stay TABs because "a" is given no position. The gap before "b", 4.8 points,
    // is under half of a 12-point em (6 points), so it becomes a space after "a". The gap before
    // "c", 7.2 points, is over 6, so "c" moves into a placed part at its left, 2880.
    line.addPiece(u"\t\t", attr);
    line.addPiece(u"a", attr);
    line.addPiece(u"\t\t\t\t", attr); // 4.8 points
    line.addPiece(u"b", attr, 1000);
    line.addPiece(u"\t\t\t\t\t\t", attr); // 7.2 points
    line.addPiece(u"c", attr, 2880);
    const SlideParagraph paragraph = slideParagraph(line, document);
    // Only three runs stay in the paragraph; "c" is held in `placed` instead.
    ASSERT_EQ(paragraph.paragraph.runs.size(), 3u);
    EXPECT_EQ(paragraph.paragraph.runs[0].text, u"\t\t");
    EXPECT_EQ(paragraph.paragraph.runs[1].text, u"a ");
    EXPECT_EQ(paragraph.paragraph.runs[2].text, u"b");
    ASSERT_EQ(paragraph.placed.size(), 1u);
    EXPECT_EQ(paragraph.placed[0].left, 2880);
    EXPECT_EQ(paragraph.placed[0].paragraph.runs[0].text, u"c");
}

std::string paragraphXml(const CParaAtt& att)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CBrXmlDocument doc(&buffer);
        CBrDMLParagraphPro::fromParaAtt(att).write(doc.CreateRoot("a:p"));
        doc.finish();
    }
    const std::string xml = buffer.data().toStdString();
    // Everything before the first "<a:pPr" is dropped, so the cases compare only the properties
    // element.
    return xml.substr(xml.find("<a:pPr"));
}

TEST(PresentationParagraph, PropertiesFollowTheParagraphAttribute)
{
    struct Case
    {
        const char* what;
        CParaAtt att;
        const char* pPr;
    };
    CParaAtt single;
    // 247 twips is 12.35 points and gives spcPts 1235. spaceBefore 120 twips (6 points) gives 600,
    // and spaceAfter 30 twips (1.5 points) gives 150.
    CParaAtt exact = CParaAtt::exactHeight(247);
    exact.spaceBefore = 120;
    exact.spaceAfter = 30;
    CParaAtt centred;
    centred.align = CParaAtt::AlignCenter;
    CParaAtt rtl;
    // The right-to-left flag alone, with default alignment, is expected to give algn="r".
    rtl.flags = CParaAtt::FlagRightToLeft;
    CParaAtt justified;
    justified.align = 4;
    CParaAtt distributed;
    distributed.align = 7;
    // marL 685800 EMU is 1080 twips, which equals leftIndent 720 minus firstIndent −360; indent
    // −228600 EMU is −360 twips.
    distributed.leftIndent = 720;
    distributed.firstIndent = -360;
    // defTabSz 15240 EMU is 1.2 points, the same per-TAB width the gap test counts.
    const Case cases[] = {
        {"single", single,
         "<a:pPr marL=\"0\" indent=\"0\" algn=\"l\" defTabSz=\"15240\"><a:lnSpc><a:spcPct "
         "val=\"129000\" /></a:lnSpc></a:pPr>"},
        {"exact", exact,
         "<a:pPr marL=\"0\" indent=\"0\" algn=\"l\" defTabSz=\"15240\"><a:lnSpc><a:spcPts "
         "val=\"1235\" /></a:lnSpc><a:spcBef><a:spcPts val=\"600\" /></a:spcBef><a:spcAft>"
         "<a:spcPts val=\"150\" /></a:spcAft></a:pPr>"},
        {"centred", centred, "algn=\"ctr\""},
        {"right-to-left", rtl, "algn=\"r\""},
        {"justified", justified, "algn=\"just\""},
        {"distributed, hanging", distributed,
         "<a:pPr marL=\"685800\" indent=\"-228600\" algn=\"dist\""},
    };
    // On a mismatch, the case's name and the whole generated pPr are printed.
    for (const Case& c : cases)
        EXPECT_NE(paragraphXml(c.att).find(c.pPr), std::string::npos) << c.what << "\n"
                                                                      << paragraphXml(c.att);
}

} // namespace
} // namespace veldar
