/*
 * Checks the Word writer's saved package part by part. Each fixture test begins a document, adds
 * pages and then text, pictures, tables or text boxes, saves, and then searches the XML of named
 * parts for exact fragments and exact counts. The helpers are called in the order begin, page,
 * content, save, and `part` reads an entry of the package just saved. Pixel input is at 300 dpi,
 * so one pixel is 4.8 twips and 3048 EMU. The last test drives CDocxDocument directly and
 * redirects the scratch folder before the document is built.
 */
#include "layoutmodel/COOXMonitor.h"
#include "office/COOXConverter.h"
#include "office/docx/CDocxDocument.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/office/SavedDocumentTest.h"
#include "tests/support/PdfBuilder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace veldar {
namespace {

using test::countOf;
using test::makeLine;
using test::makeSpan;
using test::textRef;

// Every pixel rectangle below is converted at 300 dpi, so 300 pixels make one inch, or 1440 twips.
constexpr int kWidth = 2550, kHeight = 3300; // a Letter page at 300 dpi

using WordDocumentTest = test::SavedDocumentTest<TargetWord>;

// A page of plain text must produce exactly the eleven parts listed, in that zip order, with no
// theme part and no theme relationship.
TEST_F(WordDocumentTest, PartsComeInOrderAndATextOnlyDocumentHasNoTheme)
{
    begin(1);
    page(1);
    text({makeLine({makeSpan(u"Hello", {300, 300, 600, 350})})});
    // save returns the package path, and the part calls below read entries from that package.
    const std::string path = save();
    EXPECT_EQ(test::zipNames(path),
              (std::vector<std::string>{"_rels/.rels", "docProps/app.xml", "docProps/core.xml",
                                        "docProps/custom.xml", "word/webSettings.xml",
                                        "word/fontTable.xml", "word/document.xml",
                                        "word/settings.xml", "word/styles.xml",
                                        "word/_rels/document.xml.rels", "[Content_Types].xml"}));
    const std::string types = part("[Content_Types].xml");
    // Two Default entries and no image type, since a page without pictures stores no media.
    EXPECT_EQ(countOf(types, "<Default "), 2);
    EXPECT_EQ(countOf(types, "theme"), 0);
    // The Override count is exact, so adding or removing a part means changing this number.
    EXPECT_EQ(countOf(types, "<Override "), 7);
    const std::string rels = part("word/_rels/document.xml.rels");
    // There are four document relationships, with styles at rId4, and the package root points to
    // the body as rId3.
    EXPECT_EQ(countOf(rels, "<Relationship "), 4);
    EXPECT_NE(rels.find("Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                        "2006/relationships/styles\" Target=\"styles.xml\""),
              std::string::npos);
    EXPECT_NE(part("_rels/.rels")
                  .find("Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/"
                        "officeDocument/2006/relationships/officeDocument\" "
                        "Target=\"word/document.xml\""),
              std::string::npos);
    // app.xml reports the single page that was begun.
    EXPECT_NE(part("docProps/app.xml").find("<Pages>1</Pages>"), std::string::npos);
}

// A full-page background behind the text and a smaller picture in front of it are each stored as
// their own JPEG, and pictures bring in the theme part.
TEST_F(WordDocumentTest, PicturesBecomeAnchoredDrawingsWithMediaAndTheme)
{
    begin(1);
    page(1);
    picture({0, 0, kWidth, kHeight}, 1);
    picture({300, 600, 900, 1200}, 0);
    text({makeLine({makeSpan(u"Caption", {300, 1300, 900, 1350})})});
    const std::string path = save();
    const auto names = test::zipNames(path);
    // Only the last five entries are compared: the media, then the theme, then the two parts that
    // close the package.
    const std::vector<std::string> tail(names.end() - 5, names.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"word/media/fImage1.jpeg", "word/media/fImage2.jpeg",
                                        "word/theme/theme1.xml", "word/_rels/document.xml.rels",
                                        "[Content_Types].xml"}));
    const std::string rels = part("word/_rels/document.xml.rels");
    // Image relationships start at rId5, after the four fixed ones. The second image takes rId6
    // and the theme follows at rId7.
    EXPECT_NE(rels.find("Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/image\" Target=\"media/fImage1.jpeg\""),
              std::string::npos);
    EXPECT_NE(rels.find("Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/theme\" Target=\"theme/theme1.xml\""),
              std::string::npos);
    const std::string types = part("[Content_Types].xml");
    // Pictures add a jpeg Default, written before the rels Default.
    EXPECT_NE(types.find("<Default Extension=\"jpeg\" ContentType=\"image/jpeg\" />"
                         "<Default Extension=\"rels\""),
              std::string::npos);
    EXPECT_NE(types.find("PartName=\"/word/theme/theme1.xml\""), std::string::npos);

    const std::string body = part("word/document.xml");
    // The background, passed with behind = 1, lies behind the text. The second picture is in front
    // and gets the next relativeHeight value.
    EXPECT_NE(body.find("relativeHeight=\"251624961\" behindDoc=\"1\""), std::string::npos);
    EXPECT_NE(body.find("relativeHeight=\"251624962\" behindDoc=\"0\""), std::string::npos);
    // 300 pixels at 300 dpi = 1440 twips = 914400 EMU.
    EXPECT_NE(body.find("<wp:positionH relativeFrom=\"page\"><wp:posOffset>914400</wp:posOffset>"),
              std::string::npos);
    // The picture is 600 by 600 pixels, which is two inches, so each side is 2 × 914400 = 1828800
    // EMU.
    EXPECT_NE(body.find("<wp:extent cx=\"1828800\" cy=\"1828800\" />"), std::string::npos);
    // The front picture is the second drawing, so its docPr id, its name and its embedded rId6 all
    // follow from the order the pictures were added.
    EXPECT_NE(body.find("<wp:docPr id=\"2\" name=\"Picture 2\" />"), std::string::npos);
    EXPECT_NE(body.find("<a:blip r:embed=\"rId6\" />"), std::string::npos);
    // Both drawings sit in the page's first paragraph, before its text.
    EXPECT_LT(body.find("<w:drawing>"), body.find("Caption"));
    EXPECT_EQ(countOf(body, "<w:p>"), 2); // the spacer above the caption anchors them
}

// The picture starts 150 pixels past the left edge and 300 pixels past the top.
TEST_F(WordDocumentTest, APictureOverThePageEdgeKeepsItsPositionWithoutNegativeExtents)
{
    begin(1);
    page(1);
    picture({-150, -300, 150, 300}, 0);
    save();
    // -150 pixels is -720 twips before rounding, and the rounded -719 twips × 635 gives -456565
    // EMU.
    const std::string body = part("word/document.xml");
    // trunc(-720 + 0.5) = -719 twips, as every pixel rectangle is rounded.
    EXPECT_NE(body.find("<wp:posOffset>-456565</wp:posOffset>"), std::string::npos);
    // The effect extents stay non-negative, and only the right one is set.
    EXPECT_NE(body.find("<wp:effectExtent l=\"0\" t=\"0\" r=\"1439\" b=\"0\" />"),
              std::string::npos);
}

// The test runs once with one page and once with two, so the extra section break can be counted
// directly.
TEST_F(WordDocumentTest, EachPageIsASectionAndTheLastOneEndsTheBody)
{
    for (const int pages : {1, 2}) {
        SCOPED_TRACE(pages);
        begin(pages);
        for (int p = 1; p <= pages; ++p) {
            page(p);
            text({makeLine({makeSpan(u"Page", {300, 300, 600, 350})})});
        }
        save();
        const std::string body = part("word/document.xml");
        EXPECT_EQ(countOf(body, "<w:sectPr>"), pages);
        // Each page except the last ends its section inside a paragraph's properties, so with one
        // page this count is zero.
        EXPECT_EQ(countOf(body, "<w:pPr><w:pStyle w:val=\"Para1\" /><w:sectPr>"), pages - 1);
        // The last page's section follows the last paragraph and closes the body, with all four
        // margins at zero.
        EXPECT_NE(body.find("</w:p><w:sectPr><w:pgSz w:w=\"13464\" w:h=\"17424\" "
                            "w:orient=\"portrait\" w:code=\"9\" /><w:pgMar w:top=\"0\" "
                            "w:right=\"0\" w:bottom=\"0\" w:left=\"0\" w:header=\"851\" "
                            "w:footer=\"992\" w:gutter=\"0\" /><w:docGrid w:linePitch=\"360\" "
                            "w:charSpace=\"200\" /></w:sectPr></w:body></w:document>"),
                  std::string::npos);
    }
}

// Space before a run becomes tab runs, and a run at the 10-point default size leaves the size out.
TEST_F(WordDocumentTest, TabPiecesAndDefaultSizedRuns)
{
    begin(1);
    page(1);
    // 15 pixels before the first run: three TABs; the second font is 10 points.
    text({makeLine({makeSpan(u"a", {15, 300, 60, 350}, "Arial", 12),
                    makeSpan(u" b ", {60, 300, 90, 350}, "Times", 10)})});
    save();
    const std::string body = part("word/document.xml");
    // This is one tab run exactly as written. Its style and sizes are fixed, so any change to how
    // tab runs are written means changing this string.
    const std::string tabRun = "<w:r><w:rPr><w:rStyle w:val=\"Character0\" /><w:color w:val="
                               "\"000000\" /><w:sz w:val=\"19\" /><w:szCs w:val=\"19\" /></w:rPr>"
                               "<w:tab /></w:r>";
    EXPECT_EQ(countOf(body, tabRun), 3);
    // The 10-point run names its style and colour but carries no w:sz.
    EXPECT_NE(body.find("<w:rStyle w:val=\"Character2\" /><w:color w:val=\"000000\" /></w:rPr>"
                        "<w:t xml:space=\"preserve\"> b </w:t>"),
              std::string::npos);
    const std::string styles = part("word/styles.xml");
    // Character2 is the 10-point span's style, and its definition must carry no size either.
    const size_t ten = styles.find("w:styleId=\"Character2\"");
    ASSERT_NE(ten, std::string::npos);
    EXPECT_EQ(styles.substr(ten, styles.find("</w:style>", ten) - ten).find("w:sz"),
              std::string::npos);
    // The 12-point Arial style holds w:sz 24, because Word sizes are in half-points.
    EXPECT_NE(styles.find("w:styleId=\"Character1\"><w:name w:val=\"CharAttribute1\" /><w:rPr>"
                          "<w:rFonts w:ascii=\"Arial\" w:eastAsia=\"Arial\" w:hAnsi=\"Arial\" />"
                          "<w:sz w:val=\"24\" /></w:rPr>"),
              std::string::npos);
    // There are three font entries: the two span fonts and one more that the writer adds.
    EXPECT_EQ(countOf(part("word/fontTable.xml"), "<w:font "), 3);
}

// A 4×3 grid of 100-pixel columns and 50-pixel rows, with one cell merged over two rows and three
// columns and one single cell in the last row.
TEST_F(WordDocumentTest, TablesMergeCellsAcrossAndDown)
{
    begin(1);
    page(1);
    // 100 pixels is 480 twips, so three merged columns give a tcW of 1440 and four columns give a
    // table of 1920. A 50-pixel row is 240 twips.
    GridResult grid{4, 3, {100, 100, 100, 100}, {50, 50, 50}};
    GridCell merged; // rows 0–1, columns 1–3
    merged.column = 1;
    merged.extraColumns = 2;
    merged.extraRows = 1;
    GridCell single;
    single.row = 2;
    single.top = 100;
    single.right = 100;
    single.bottom = 150;
    single.textIndex = 0;
    single.hasText = GridCellOneLine;
    // Cells that are not listed are filled in by the writer, and the test counts eight w:tc in
    // all.
    const std::vector<GridCell> cells{merged, single};
    // 10 pixels below the cell's top, 25 above its bottom: top-aligned, 48 twips down.
    const std::vector<TextLine> text{makeLine({makeSpan(u"low", {0, 110, 60, 125})})};
    const std::vector<RuledCell> noRules;
    ASSERT_TRUE(conv.AddTable({grid, cells, text, noRules}, 0, 300, TargetWord));
    save();
    const std::string body = part("word/document.xml");
    const std::string span = "<w:tcW w:w=\"1440\" w:type=\"dxa\" /><w:gridSpan w:val=\"3\" />";
    EXPECT_EQ(countOf(body, span + "<w:vMerge w:val=\"restart\" />"), 1);
    EXPECT_EQ(countOf(body, span + "<w:vMerge />"), 1);
    // That is two for the merged cell (its start and its continuation), two for column 0 of the
    // first two rows, and four for the last row.
    EXPECT_EQ(countOf(body, "<w:tc>"), 2 + 2 + 4);
    EXPECT_EQ(countOf(body, "<w:trHeight w:val=\"240\" w:hRule=\"exact\" />"), 3);
    EXPECT_NE(body.find("<w:tblW w:w=\"1920\" w:type=\"dxa\" />"), std::string::npos);
    EXPECT_EQ(countOf(body, "<w:shd "), 0); // no fill: no shading
    // 10 pixels is 48 twips of space before the one text paragraph.
    EXPECT_EQ(countOf(body, "<w:pPr><w:spacing w:before=\"48\" /><w:jc w:val=\"left\" />"), 1);
    // The table opens the page: a paragraph of one point before it anchors the page's
    // objects (readers would place them relative to the first cell), and the body's section
    // follows the table.
    EXPECT_NE(body.find("<w:body><w:p><w:pPr><w:spacing w:line=\"20\" w:lineRule=\"exact\" />"),
              std::string::npos);
    EXPECT_NE(body.find("</w:tbl><w:sectPr>"), std::string::npos);
}

// A block of text becomes a VML shape placed by page offsets in points, written before the flowing
// text.
TEST_F(WordDocumentTest, TextBlocksBecomeVmlTextBoxes)
{
    begin(1);
    page(1);
    picture({0, 0, kWidth, kHeight}, 1);
    text({makeLine({makeSpan(u"Flow", {300, 300, 600, 350})})});
    const std::vector<TextLine> lines{makeLine({makeSpan(u"Boxed", {0, 0, 200, 40})})};
    // The rectangle is given in twips. 1450 / 20 = 72.5 rounds to 73pt, 2890 gives 145pt, a height
    // of 720 gives 36pt, and 13464 − 1450 = 12014 gives 601pt.
    ASSERT_TRUE(conv.AddTextBlock(lines, {textRef(0, 0)}, {1450, 2890, 4330, 3610}, TargetWord, 1));
    save();
    const std::string body = part("word/document.xml");
    EXPECT_NE(body.find("<v:shape id=\"_x0000_s3\" type=\"#_x0000_t202\" style=\"position:absolute;"
                        // The box reaches on to the page's right edge (13464 twips).
                        "left:0;margin-left:73pt;margin-top:145pt;width:601pt;height:36pt;"
                        "z-index:251624962;mso-wrap-style:none\" filled=\"f\" stroked=\"f\">"
                        "<v:textbox inset=\"0,0,0,0\"><w:txbxContent><w:p>"),
              std::string::npos);
    // The text-box shape type is declared once.
    EXPECT_EQ(countOf(body, "<v:shapetype "), 1);
    EXPECT_LT(body.find("Boxed"), body.find("Flow"));
}

// The control character and U+FFFF are dropped, while the surrogate pair is written as one
// four-byte UTF-8 character.
TEST_F(WordDocumentTest, ForbiddenCharactersNeverReachThePart)
{
    begin(1);
    page(1);
    text({makeLine({makeSpan(u"a\x01"
                             u"b\xD835\xDC00"
                             u"c\xFFFF",
                             {300, 300, 600, 350})})});
    save();
    EXPECT_NE(part("word/document.xml")
                  .find("<w:t>ab\xF0\x9D\x90\x80"
                        "c</w:t>"),
              std::string::npos);
}

// Drives CDocxDocument without the converter. A first indent of -200 becomes a hanging indent of
// 200 and is added to the left indent: 100 + 200 = 300.
TEST(WordDocument, HangingIndentAddsTheHangToTheLeftIndent)
{
    CParaAtt att;
    att.firstIndent = -200;
    att.leftIndent = 100;
    test::TempDir staging, out;
    // Scratch files go to the staging folder, which is set before the document is created.
    ScratchFolder::redirect(QString::fromStdString(staging.path()));
    CDocxDocument docx(1);
    docx.AddParaAtt(att);
    docx.pages[0]->ResetFrames(2);
    auto line = std::make_unique<CLineInfo>();
    line->addPiece(u"x", docx.AddTextAttr(CTextAttrInfo{}));
    docx.pages[0]->frames[1]->lines.push_back(std::move(line));
    // Save returns 1 on success.
    ASSERT_EQ(docx.Save(QString::fromStdString(out.file("a.docx"))), 1);
    const std::string styles = test::zipEntry(out.file("a.docx"), "word/styles.xml");
    EXPECT_NE(styles.find("<w:ind w:left=\"300\" w:hanging=\"200\" />"), std::string::npos);
}

} // namespace
} // namespace veldar
