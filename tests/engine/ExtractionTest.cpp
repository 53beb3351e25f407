/*
 * Tests font-name mapping and page extraction. Each extraction test builds a small PDF with
 * PdfBuilder, saves it to a temporary directory and runs it through probePages. The page hook
 * calls extractPageData and copies out the text lines and the display list's marks before
 * ProbeTarget releases the page. The cases then check each span's text, size, pixel position,
 * colour, bold and italic flags, word spaces, right-to-left and vertical reading, character boxes
 * and underline marks. Tests that need an embedded TrueType program skip when DejaVu Sans is
 * unavailable.
 */
#include "engine/extract/FontNameMapper.h"
#include "tests/engine/EngineProbe.h"
#include "tests/support/PdfBuilder.h"

#include <gtest/gtest.h>

using namespace veldar;
using namespace veldar::test;

namespace {

// One parameter: a font name as a PDF writes it, and the family, bold and italic flags the mapper
// must return for it.
struct FontCase
{
    const char* pdfName;
    MappedFont expected;
};

// Lets gtest label each parameterised case with its PDF name.
void PrintTo(const FontCase& c, std::ostream* os)
{
    *os << c.pdfName;
}

class FontMapping : public ::testing::TestWithParam<FontCase>
{
};

TEST_P(FontMapping, MapsToTheInstalledFamily)
{
    // The installed families the mapper may map to. Names outside this list keep their cleaned
    // form, as Palatino, Minion and Unknown do in the cases below. "arial" stays lower case
    // instead of becoming Arial.
    FontNameMapper mapper({"DejaVu Sans", "Arial", "Times New Roman", "Courier New"});
    EXPECT_EQ(mapper.map(GetParam().pdfName), GetParam().expected);
}

// Subset prefixes such as "ABCDEE+" and suffixes such as "MT" or "PS" go. Style endings set the
// flags: -BoldMT, -Medi, -Demi, -Heavy and "Black" read as bold; -ItalicMT, -Obli and -ReguItal as
// italic; ",BoldItalic" and -BdIt as both; -Light and -Regular as neither.
INSTANTIATE_TEST_SUITE_P(
    Names, FontMapping,
    ::testing::Values(FontCase{"ABCDEE+Arial-BoldMT", {"Arial", true, false}},
                      FontCase{"TimesNewRomanPS-ItalicMT", {"Times New Roman", false, true}},
                      FontCase{"Times-Roman", {"Times New Roman", false, false}},
                      FontCase{"XYZ+CourierNew,BoldItalic", {"Courier New", true, true}},
                      FontCase{"AdobeArial", {"Arial", false, false}},
                      FontCase{"SimSun+FPEF", {"SimSun", false, false}},
                      FontCase{"Unknown-Bold", {"Unknown", true, false}},
                      FontCase{"Arial Black", {"Arial", true, false}},
                      FontCase{"ABCDEF+Palatino-Medi", {"Palatino", true, false}},
                      FontCase{"Palatino-Demi", {"Palatino", true, false}},
                      FontCase{"Futura-Heavy", {"Futura", true, false}},
                      FontCase{"Palatino-ReguItal", {"Palatino", false, true}},
                      FontCase{"Helvetica-Obli", {"Helvetica", false, true}},
                      FontCase{"Minion-BdIt", {"Minion", true, true}},
                      FontCase{"Minion-Light", {"Minion", false, false}},
                      FontCase{"Minion-Regular", {"Minion", false, false}},
                      FontCase{"arial", {"arial", false, false}}));

TEST(FontMapping, CancelLeavesTheCleanedName)
{
    FontNameMapper mapper({"Times New Roman"});
    // A non-zero cancel flag stops the search among the installed families, so only the
    // suffix-stripped name "TimesNewRoman" comes back.
    std::atomic<unsigned char> cancel{1};
    EXPECT_EQ(mapper.map("TimesNewRoman-Bold", &cancel).family, "TimesNewRoman");
    // Not cached: without the cancel the search runs.
    EXPECT_EQ(mapper.map("TimesNewRoman-Bold").family, "Times New Roman");
}

// What extract gathers from a page: its text lines, and the mark of each display-list item in
// drawing order.
struct PageProducts
{
    std::vector<TextLine> lines;
    std::vector<int> marks;
};

// Lines are replaced and marks appended on every page, so these products are meant for one-page
// PDFs. The job must end as ResultConverted.
PageProducts extract(const PdfBuilder& pdf, ExtractRequest request = {})
{
    TempDir dir;
    pdf.save(dir.file("in.pdf"));
    PageProducts out;
    // The copies are taken inside the hook because ProbeTarget releases the page as soon as the
    // hook returns. A failed extraction returns false to the writer.
    const int result = probePages(dir.file("in.pdf"), [&](JobContext& engine, int, int page) {
        request.pageNumber = page;
        if (!engine.extractPageData(request)) return false;
        out.lines = engine.page().lines;
        for (const DisplayItem& it : engine.page().displayList->items())
            out.marks.push_back(it.mark);
        return true;
    });
    EXPECT_EQ(result, ResultConverted);
    return out;
}

TEST(Extraction, SpansCarryPixelsPointsColourAndStyle)
{
    const auto page = extract(
        PdfBuilder().page("BT /Helv 10 Tf 1 0 0 rg 72 720 Td (Red) Tj 0 0 1 rg (Blue) Tj ET"));
    ASSERT_EQ(page.lines.size(), 1u);
    const auto& spans = page.lines[0].spans;
    // The colour change inside one text object splits the run into two spans, one for each colour.
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].text, u"Red");
    EXPECT_EQ(spans[1].text, u"Blue");
    EXPECT_FLOAT_EQ(spans[0].size, 10.0f);
    EXPECT_EQ(spans[0].rect.left, 300); // 72 pt at 300 dpi
    EXPECT_EQ((std::array{spans[0].red, spans[0].green, spans[0].blue}),
              (std::array<uint8_t, 3>{255, 0, 0}));
    EXPECT_EQ(spans[1].blue, 255);
    // There is one character box per character, so "Red" has three.
    EXPECT_EQ(spans[0].charBoxes.size(), 3u);
    EXPECT_EQ(page.lines[0].rect, unite(spans[0].rect, spans[1].rect));
}

// A descriptor alone can set the flags: a FontWeight of 700, the ForceBold flag bit (262144, here
// with 32), or a StemV of 150 mean bold; an ItalicAngle of -12 or the italic flag bit (96 holds
// 64) mean italic. A weight of 400 with a stem of 80, or an angle of -2, mean neither. The last
// case has no descriptor and relies on its -Medi suffix.
TEST(Extraction, FontDescriptorsAndStyleSuffixesTellBoldAndItalic)
{
    struct
    {
        const char* baseFont;
        const char* descriptor;
        bool bold, italic;
    } cases[] = {{"Plain", "/FontWeight 700", true, false},
                 {"Plain", "/Flags 262176", true, false},
                 {"Plain", "/StemV 150", true, false},
                 {"Plain", "/ItalicAngle -12", false, true},
                 {"Plain", "/Flags 96", false, true},
                 {"Plain", "/FontWeight 400 /StemV 80", false, false},
                 {"Plain", "/ItalicAngle -2", false, false},
                 {"NimbusRomNo9L-Medi", "", true, false}};
    // Each case gets a fresh PDF. The descriptor is streamed into every failure message so the
    // failing case can be seen.
    for (const auto& c : cases) {
        PdfBuilder pdf;
        pdf.font("F", c.baseFont, c.descriptor).page("BT /F 12 Tf 72 720 Td (Heading) Tj ET");
        const auto page = extract(pdf);
        ASSERT_EQ(page.lines.size(), 1u) << c.descriptor;
        EXPECT_EQ(page.lines[0].spans[0].bold, c.bold) << c.descriptor;
        EXPECT_EQ(page.lines[0].spans[0].italic, c.italic) << c.descriptor;
    }
}

// Joins a line's span texts in order, which makes it the line's reading text.
std::u16string lineText(const TextLine& line)
{
    std::u16string text;
    for (const TextSpan& span : line.spans)
        text += span.text;
    return text;
}

// dejaVuSans() returns the font program's bytes. An empty result means the font is not there, and
// the test is skipped rather than failed.
#define SKIP_WITHOUT_DEJAVU(font)                                                                  \
    if ((font).empty()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)"

TEST(Extraction, CidTrueTypeWithoutToUnicodeReadsTheEmbeddedFont)
{
    const std::string font = dejaVuSans();
    SKIP_WITHOUT_DEJAVU(font);
    PdfBuilder pdf;
    // The CID font carries no ToUnicode map, so the Latin and Cyrillic text can only come from the
    // embedded program's own glyph-to-character data.
    pdf.cidFont("C", font).page("BT /C 12 Tf 72 700 Td " + glyphHex(font, U"Hello Привет") +
                                " Tj ET");
    const auto page = extract(pdf);
    ASSERT_EQ(page.lines.size(), 1u);
    EXPECT_EQ(lineText(page.lines[0]), u"Hello Привет");
}

TEST(Extraction, VerticalColumnsKeepEveryCharacterTopToBottom)
{
    const std::string font = dejaVuSans();
    SKIP_WITHOUT_DEJAVU(font);
    PdfBuilder pdf;
    // The third cidFont argument sets up the vertical font. Two columns are drawn at x 300 and x
    // 280, and the column at 300 is expected as the first line.
    pdf.cidFont("V", font, true)
        .page("BT /V 12 Tf 300 700 Td " + glyphHex(font, U"ABCD") + " Tj ET " +
              "BT /V 12 Tf 280 700 Td " + glyphHex(font, U"EFGH") + " Tj ET");
    const auto page = extract(pdf);
    ASSERT_EQ(page.lines.size(), 2u);
    EXPECT_EQ(lineText(page.lines[0]), u"ABCD");
    EXPECT_EQ(lineText(page.lines[1]), u"EFGH");
    EXPECT_TRUE(page.lines[0].vertical);
    // One column above the other: the first character on top.
    const auto& boxes = page.lines[0].spans[0].charBoxes;
    EXPECT_LT(boxes.front().top, boxes.back().top);
}

TEST(Extraction, ArabicComesInReadingOrderWithItsBaseLetters)
{
    const std::string font = dejaVuSans();
    SKIP_WITHOUT_DEJAVU(font);
    PdfBuilder pdf;
    addArabicLine(pdf, font, "Name: ");
    const auto page = extract(pdf);
    ASSERT_EQ(page.lines.size(), 1u);
    const TextLine& line = page.lines[0];
    // The presentation-form glyphs come back as their base letters.
    EXPECT_EQ(lineText(line), u"Name: \u0645\u062D\u0645\u062F");
    EXPECT_FALSE(line.rtl); // it starts with a left-to-right word
    EXPECT_TRUE(line.spans.back().rtl);
}

TEST(Extraction, ArabicLettersDrawnOutOfOrderAreReadWhereTheyStand)
{
    // The word's last letter (leftmost) drawn after the others, and a damma without width
    // drawn where the first letter ends: the reading follows the page, the sign its letter.
    const std::string font = dejaVuSans();
    SKIP_WITHOUT_DEJAVU(font);
    // Presentation forms of the word's letters, with the leftmost (final) form first and a
    // zero-width damma last.
    const std::u32string shapes = U"\uFEAA\uFEE4\uFEA4\uFEE3\u064F";
    std::vector<std::pair<int, int>> toUnicode;
    for (char32_t c : shapes)
        toUnicode.emplace_back(glyphOf(font, c), static_cast<int>(c));
    // The glyph's advance in thousandths of an em, scaled to 12 pt, gives the last letter's width
    // in points. The other letters start that far to the right of x 72, and the last letter is
    // then drawn at x 72.
    const float lastLetter = glyphAdvance(font, U'\uFEAA') * 12 / 1000;
    PdfBuilder pdf;
    // ToUnicode maps each glyph to its own presentation form. The expected text shows these folded
    // to base letters, in right-to-left reading order, with the damma placed after the letter it
    // follows on the page.
    pdf.cidFont("A", font, false, toUnicode)
        .page("BT /A 12 Tf " + std::to_string(72 + lastLetter) + " 700 Td " +
              glyphHex(font, shapes.substr(1)) + " Tj ET BT /A 12 Tf 72 700 Td " +
              glyphHex(font, shapes.substr(0, 1)) + " Tj ET");
    const auto page = extract(pdf);
    ASSERT_EQ(page.lines.size(), 1u);
    EXPECT_EQ(lineText(page.lines[0]), u"\u0645\u064F\u062D\u0645\u062F");
    EXPECT_TRUE(page.lines[0].rtl);
}

TEST(Extraction, LamAlefReadsLamThenAlefInEveryForm)
{
    // Each ligature alone, and inside "salaam" (drawn left to right: meem, lam-alef, seen),
    // its glyph mapped to the ligature or to its two letters.
    const std::string font = dejaVuSans();
    SKIP_WITHOUT_DEJAVU(font);
    struct Case
    {
        std::u32string drawn;
        int ligature; ///< what the ligature's glyph maps to
        std::u16string read;
    };
    std::vector<Case> cases;
    // The alef that goes with each ligature from U+FEF5 to U+FEFC. Each alef appears twice because
    // each ligature has an isolated and a final form.
    const char16_t alefs[] = {u'\u0622', u'\u0622', u'\u0623', u'\u0623',
                              u'\u0625', u'\u0625', u'\u0627', u'\u0627'};
    for (char32_t form = 0xFEF5; form <= 0xFEFC; ++form)
        cases.push_back(
            {std::u32string(1, form), static_cast<int>(form), {u'\u0644', alefs[form - 0xFEF5]}});
    // Drawn left to right as meem, lam-alef, seen, so it is read as seen, lam, alef, meem.
    const std::u32string salaam = U"\uFEE1\uFEFC\uFEB3";
    cases.push_back({salaam, 0xFEFC, u"\u0633\u0644\u0627\u0645"});
    // This ToUnicode value holds lam (0644) and alef (0627) as two UTF-16 units, so the ligature
    // glyph maps to both letters at once.
    cases.push_back({salaam, 0x06440627, u"\u0633\u0644\u0627\u0645"});
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> toUnicode;
        for (char32_t ch : c.drawn)
            toUnicode.emplace_back(glyphOf(font, ch), ch >= 0xFEF5 && ch <= 0xFEFC
                                                          ? c.ligature
                                                          : static_cast<int>(ch));
        PdfBuilder pdf;
        pdf.cidFont("A", font, false, toUnicode)
            .page("BT /A 14 Tf 72 700 Td " + glyphHex(font, c.drawn) + " Tj ET");
        const auto page = extract(pdf);
        ASSERT_EQ(page.lines.size(), 1u);
        EXPECT_EQ(lineText(page.lines[0]), c.read)
            << std::hex << static_cast<int>(c.drawn[0]) << " " << c.ligature;
    }
}

// A space must appear only where the gap between glyphs is clearly wider than the spacing of the
// letters around it. Wide tracking, or one pair set slightly wider, stays inside a word.
TEST(Extraction, WordSpacesStandOutFromTheLettersAroundThem)
{
    struct
    {
        const char* content;
        const char16_t* text;
    } cases[] = {
        // Tracked a tenth of an em: the letters stay one word.
        {"/Helv 12 Tf 1.4 Tc (Harbour) Tj", u"Harbour"},
        // Tracked, and one pair set a little wider still.
        {"/Helv 12 Tf 1 Tc [(Harbo) -30 (ur)] TJ", u"Harbour"},
        // Set tight, words placed apart without a space character.
        {"/Helv 12 Tf [(Two) -140 (words)] TJ", u"Two words"},
        // The same between two runs of different fonts.
        {"/HelvB 12 Tf (Bold) Tj [-140] TJ /Helv 12 Tf (text) Tj", u"Bold text"},
    };
    for (const auto& c : cases) {
        // Each case's operators are wrapped in one text object placed at 72, 700.
        const auto page =
            extract(PdfBuilder().page(std::string("BT 72 700 Td ") + c.content + " ET"));
        ASSERT_EQ(page.lines.size(), 1u) << c.content;
        EXPECT_EQ(lineText(page.lines[0]), c.text) << c.content;
    }
}

TEST(Extraction, AnUprightFaceIsItalicOnlyWhenItsNameOrProgramSaysSo)
{
    // An embedded upright program whose descriptor claims a slant: the names decide.
    const std::string font = dejaVuSans();
    SKIP_WITHOUT_DEJAVU(font);
    struct
    {
        const char* baseFont;
        bool italic;
    } cases[] = {{"ABCDEF+Helvetica", false},
                 {"ABCDEF+TimesNewRoman,Bold", false},
                 {"ABCDEF+Helvetica-Oblique", true},
                 {"ABCDEF+Plain", true}};
    for (const auto& c : cases) {
        PdfBuilder pdf;
        // The descriptor claims both the italic flag and a -12 degree angle. A plain known name
        // ("Helvetica", or "TimesNewRoman,Bold") keeps the span upright, while "-Oblique" or the
        // unknown "Plain" leave it italic.
        pdf.cidFont("E", font, false, {}, c.baseFont, "/Flags 96 /ItalicAngle -12")
            .page("BT /E 12 Tf 72 700 Td " + glyphHex(font, U"Upright") + " Tj ET");
        const auto page = extract(pdf);
        ASSERT_EQ(page.lines.size(), 1u) << c.baseFont;
        EXPECT_EQ(page.lines[0].spans[0].italic, c.italic) << c.baseFont;
    }
}

// `font` (a TrueType program) with the ascent and descent of its 'hhea' table set to the given
// shares of its em: the metrics MuPDF builds character boxes from.
std::string withVerticalMetrics(std::string font, double ascent, double descent)
{
    // TrueType numbers are big-endian, so the high byte comes first.
    const auto u16 = [&](size_t at) { return (uint8_t(font[at]) << 8) | uint8_t(font[at + 1]); };
    const auto u32 = [&](size_t at) { return (size_t(u16(at)) << 16) | u16(at + 2); };
    const auto put16 = [&](size_t at, int v) {
        font[at] = char((v >> 8) & 0xFF);
        font[at + 1] = char(v & 0xFF);
    };
    size_t head = 0, hhea = 0;
    // The table count sits at offset 4. Table records of 16 bytes start at offset 12, each with a
    // 4-byte tag, and the table's offset sits 8 bytes into its record.
    for (size_t i = 0, n = u16(4); i < n; ++i) {
        const size_t entry = 12 + 16 * i;
        if (font.compare(entry, 4, "head") == 0) head = u32(entry + 8);
        if (font.compare(entry, 4, "hhea") == 0) hhea = u32(entry + 8);
    }
    // head stores units per em at offset 18. hhea stores the ascender at offset 4 and the
    // descender, as a negative number, at offset 6. With an em of 1000, shares of 1.7 and 1.1
    // write 1700 and -1100.
    const int em = u16(head + 18);
    put16(hhea + 4, int(ascent * em));
    put16(hhea + 6, -int(descent * em));
    return font;
}

TEST(Extraction, CharacterBoxesStayNearTheirBaseline)
{
    // A font claiming 1.7 em above and 1.1 em below its baseline: its boxes would cover the
    // line above and the line below.
    const std::string plain = dejaVuSans();
    SKIP_WITHOUT_DEJAVU(plain);
    const std::string font = withVerticalMetrics(plain, 1.7, 1.1);
    PdfBuilder pdf;
    pdf.cidFont("T", font).page("BT /T 12 Tf 72 700 Td " + glyphHex(font, U"Tall") + " Tj ET");
    const auto page = extract(pdf);
    ASSERT_EQ(page.lines.size(), 1u);
    const TextSpan& span = page.lines[0].spans[0];
    // With 1.7 em above and 1.1 em below the baseline, raw boxes would span 85 + 55 pixels. The
    // checks allow at most 55 pixels above and 20 below, with one pixel for rounding, and require
    // more than 37 pixels in total.
    const int size = 50; // 12 pt at 300 dpi
    EXPECT_GE(span.rect.top, span.baseline - size * 11 / 10 - 1);
    EXPECT_LE(span.rect.bottom, span.baseline + size * 4 / 10 + 1);
    EXPECT_GT(span.rect.height(), size * 3 / 4); // still the height of its letters
}

TEST(Extraction, WholeSizesTruncate)
{
    ExtractRequest request;
    // With wholeSizes set, a 10.7 pt font is reported as 10, cut down rather than rounded to 11.
    request.wholeSizes = true;
    const auto page =
        extract(PdfBuilder().page("BT /Helv 10.7 Tf 72 720 Td (Size) Tj ET"), request);
    ASSERT_EQ(page.lines.size(), 1u);
    EXPECT_FLOAT_EQ(page.lines[0].spans[0].size, 10.0f);
}

// One rule drawn under the text, and whether the first span should come out underlined.
struct UnderlineCase
{
    const char* name;
    const char* rule; ///< drawn after the text
    bool underlined;
};

void PrintTo(const UnderlineCase& c, std::ostream* os)
{
    *os << c.name;
}

class Underline : public ::testing::TestWithParam<UnderlineCase>
{
};

// Each rule is 0.5 pt thick, at y 697, just under the baseline at 700.
TEST_P(Underline, TakesThinLinesInTheTextColourAlongTheText)
{
    // "Word" and a bold "and more" of 10 pt, 100 to 124 and 130 to 175 points.
    const std::string content =
        std::string(
            "BT /Helv 10 Tf 0 g 100 700 Td (Word) Tj 30 0 Td /HelvB 10 Tf (and more) Tj ET ") +
        GetParam().rule;
    const auto page = extract(PdfBuilder().page(content));
    ASSERT_EQ(page.lines.size(), 1u);
    EXPECT_EQ(page.lines[0].spans[0].underline, GetParam().underlined);
    // The rule is the last thing drawn, so its mark is the last entry in marks. It reads
    // MarkUnderline only when the rule was taken as an underline.
    const int rule = static_cast<int>(page.marks.size()) - 1;
    EXPECT_EQ(page.marks[rule], GetParam().underlined ? MarkUnderline : MarkNone);
}

// The cases are a black rule under "Word" only, a red rule in the same place, a black rule from
// 100 to 176 points under both spans, and a black rule from 60 to 260 points.
INSTANTIATE_TEST_SUITE_P(
    Rules, Underline,
    ::testing::Values(UnderlineCase{"same colour", "0 g 100 697 25 0.5 re f", true},
                      UnderlineCase{"other colour", "1 0 0 rg 100 697 25 0.5 re f", false},
                      UnderlineCase{"along both spans", "0 g 100 697 76 0.5 re f", true},
                      UnderlineCase{"cell border far past the text", "0 g 60 697 200 0.5 re f",
                                    false}));

} // namespace
