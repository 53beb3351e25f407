/*
 * Checks what the EPUB writer puts in a book by reading the zip entries of the scenario books:
 * entry order, the stored mimetype, well-formed XML, and a table of substrings each part must or
 * must not hold. The EpubBooks fixture writes each named scenario once into a shared temporary
 * folder and caches its path, so the tests reading one book share one file. The remaining tests
 * drive CEpubWriter or its helpers directly: identifiers derived from a file's content, PDF
 * information values turned into book metadata, and SaveBook on failure and on a page that cannot
 * be written.
 */
#include "common/ScratchFolder.h"
#include "epub/BookIdentifier.h"
#include "epub/BookMetadata.h"
#include "epub/CEpubDocInfo.h"
#include "epub/CEpubWriter.h"
#include "tests/epub/EpubTestBooks.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace veldar {
namespace {

using test::bookScenario;
using test::countOf;
using test::zipEntry;
using test::zipNames;

// Each book is written once and read by every test that looks at it.
class EpubBooks : public ::testing::Test
{
protected:
    // The folder and the map are static, so they last the whole test run; the first request for a
    // name writes the book and later ones return the cached path. The path is cached even when
    // writeBook does not return 1, so a failed book is not written again.
    static const std::string& book(const std::string& name)
    {
        static test::TempDir dir;
        static std::map<std::string, std::string> written;
        auto it = written.find(name);
        if (it == written.end()) {
            std::string path;
            EXPECT_EQ(test::writeBook(bookScenario(name), dir.path(), &path), 1) << name;
            it = written.emplace(name, path).first;
        }
        return it->second;
    }
    static std::string entry(const std::string& name, const std::string& part)
    {
        return zipEntry(book(name), part);
    }
};

TEST_F(EpubBooks, EntriesComeInTheirOrderWithTheMimetypeStoredFirst)
{
    // The mimetype comes first, then the style sheet, container, navigation and package, then each
    // page followed by its background picture.
    const std::vector<std::string> expected = {"mimetype",
                                               "OPS/css/style.css",
                                               "META-INF/container.xml",
                                               "OPS/fb.ncx",
                                               "OPS/fb.opf",
                                               "OPS/page-001.html",
                                               "OPS/images/bg00100001.jpg",
                                               "OPS/page-002.html",
                                               "OPS/images/bg00200001.jpg"};
    EXPECT_EQ(zipNames(book("text")), expected);
    EXPECT_EQ(entry("text", "mimetype"), "application/epub+zip");
    // Zip method 0 is stored without compression, as EPUB requires of the mimetype entry.
    EXPECT_EQ(test::zipMethod(book("text"), "mimetype"), 0);
    // Only the XML parts are parsed; the pictures and the style sheet are skipped.
    for (const std::string& name : expected)
        if (name.find(".html") != std::string::npos || name.find(".opf") != std::string::npos ||
            name.find(".ncx") != std::string::npos || name.find(".xml") != std::string::npos) {
            std::string error;
            EXPECT_TRUE(test::wellFormed(entry("text", name), &error)) << name << ": " << error;
        }
}

// The package's edge cases, one row each: a book, one of its parts, what it must hold and
// what it must not.
TEST_F(EpubBooks, PartsHoldWhatTheirCaseAsks)
{
    // why labels a failure, book names a scenario, part a zip entry, and every present string must
    // be found in it while no absent string may be.
    struct Case
    {
        const char* why;
        const char* book;
        const char* part;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // The expected lengths are page pixels at 300 dpi turned into points, 16 to the em: the 2550 ×
    // 3300 background gives 612 × 792 pt, which is 38.25 × 49.5 em; the empty page's filler runs
    // from the flow's top, 300, to its bottom, 3000, so 2700 px, 648 pt, 40.5 em; the bullet
    // line's top at 300 lies 100 px below the flow's top at 200, giving 1.5 em, and its 50-pixel
    // height gives 0.75 em. In a span's own 12-pt em, "Hello" at x 300 is 72 pt, 6 em, and the
    // 30-pixel gap is 7.2 pt, 0.6 em.
    const std::vector<Case> cases = {
        {"no cover: the spine starts with page 1",
         "text",
         "OPS/fb.opf",
         {R"(<spine toc="ncx"><itemref idref="page-001" linear="yes" />)"},
         {"titlepage"}},
        {"cover: title page first in the spine, its image in the manifest",
         "cover",
         "OPS/fb.opf",
         {R"(<spine toc="ncx"><itemref idref="titlepage" linear="yes" />)",
          R"(<item id="img-002" href="images/cover.jpg" media-type="image/jpeg" />)",
          R"(<item id="titlepage" href="titlepage.html" media-type="application/xhtml+xml" />)"},
         {}},
        {"cover: the title page shows it at full width",
         "cover",
         "OPS/titlepage.html",
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
          R"(<img src="images/cover.jpg" style="width:100.00%" alt="quorel" />)",
          R"(xml:lang="en")", "<title>cover</title>"},
         {}},
        {"page 1000 and on",
         "thousand",
         "OPS/fb.opf",
         {R"(<item id="page-1000" href="page-1000.html")", R"(idref="page-999")"},
         {}},
        {"page 1000 in the navigation",
         "thousand",
         "OPS/fb.ncx",
         {R"(<navPoint id="navpoint-1000" playOrder="1000"><navLabel><text>page-1000</text>)",
          R"(<content src="page-1000.html" />)"},
         {}},
        {"a page without text: one filler from the text top to the bottom",
         "empty-page",
         "OPS/page-001.html",
         {R"(<body style="background-color:#ffffff; "><p style="height:40.500000em;"></p></body>)"},
         {"<span"}},
        {"a 30-pixel gap is 7.2 pt in the span's own em; the line's first run sits at its "
         "place",
         "text",
         "OPS/page-001.html",
         {"padding-left:6.000000em;vertical-align: top;\">Hello</span>",
          "padding-left:0.600000em;vertical-align: top;\">world</span>",
          // The gap's space, which takes no room, keeps the words apart as text.
          "Hello</span><span style=\"font-size:0;\"> </span><span"},
         {}},
        {"a Wingdings bullet is left out; the line's height starts below a spacer",
         "text",
         "OPS/page-001.html",
         {R"(<p style="height:1.500000em;"></p><p style="height:0.750000em;"><span)"},
         {"\xC2\x83"}},
        {"styles in their order, text escaped",
         "text",
         "OPS/page-001.html",
         {"text-decoration:underline;font-weight: bold;font-size:0.875000em;color:#C00000;",
          "Red &amp; &lt;bold&gt;"},
         {}},
        {"content pages start with their html element",
         "text",
         "OPS/page-002.html",
         {R"(<html xmlns="http://www.w3.org/1999/xhtml" xml:lang="zh-cn"><head><link rel="stylesheet" type="text/css" href="css/style.css" /><title>page-002</title>)"},
         {"<?xml"}},
        {"pictures behind and in front of the text",
         "table-and-block",
         "OPS/page-001.html",
         {R"(<div style="position:absolute; top:0.000000em; left:0.000000em; padding-top:6px; z-index:-1;"><img src="images/bg00100001.jpg" style="width:38.250000em;height:49.500000em;min-height:49.500000em;" alt="quorel" /></div>)",
          R"(z-index:10000;"><img src="images/photo.jpg")"},
         {}},
        {"a text block is a positioned div",
         "table-and-block",
         "OPS/page-001.html",
         {R"(<div style="position:absolute; top:31.250000em; left:22.500000em; padding-top:6px; z-index:20000;"><p)"},
         {}},
        {"table: width, indent, spans, edges, fill and a covered row position",
         "table-and-block",
         "OPS/page-001.html",
         {R"(<table border="0" cellpadding="0" cellspacing="0" style="width:13.500000em;margin-left:2.250000em">)",
          R"(<td colspan="2" style="width:9.000000em; height:1.500000em;border-top:1px solid #000000;border-left:1px solid #000000;background-color:#DDEEFF;text-align:left;)",
          R"(<td rowspan="2" style="width:4.500000em; height:3.000000em;text-align:left;)",
          "vertical-align:top;\">Two</span><br /><span", "vertical-align:top;\">rows </span></td>",
          "<tr><td style=\"width:4.500000em; height:1.500000em;\"></td><td style"},
         {}},
        {"a selection holds the selected pages only, numbered from 1",
         "sparse",
         "OPS/fb.opf",
         {R"(<item id="page-002" href="page-002.html")"},
         {"page-003", "page-005"}},
        {"metadata: escaped, nothing empty, the title from the PDF",
         "text",
         "OPS/fb.opf",
         {"<dc:title>Notes &amp; &lt;drafts&gt;</dc:title><dc:creator>A. Writer</dc:creator>"
          "<dc:date>2014-10-22</dc:date><dc:identifier id=\"EPB-UUID\">urn:uuid:",
          "<dc:language>en-gb</dc:language>"},
         {"<dc:subject", "<dc:description", "<dc:rights", "/>123456"}},
        {"without a PDF title the file's name is the title",
         "cover",
         "OPS/fb.opf",
         {"<dc:title>cover</dc:title>"},
         {}},
        {"the style sheet names no font file",
         "text",
         "OPS/css/style.css",
         {"border-collapse: collapse;"},
         {"EmbedFont.ttf"}},
    };
    // In the table case, 900 pixels of columns give 216 pt, 13.5 em, the 150 passed to AddTable
    // gives the 2.25 em indent, and a two-column cell of 600 × 100 gives 9 × 1.5 em; the text
    // block's left and top, 22.5 and 31.25 em, are AddTextBlock's 360 and 500 divided by 16.
    for (const Case& c : cases) {
        const std::string text = entry(c.book, c.part);
        // An empty text is taken as the part being absent from the book, and the case stops there.
        ASSERT_FALSE(text.empty()) << c.why << ": no " << c.part;
        for (const std::string& needle : c.present)
            EXPECT_NE(text.find(needle), std::string::npos)
                << c.why << "\n  missing: " << needle << "\n  in: " << text.substr(0, 3000);
        for (const std::string& needle : c.absent)
            EXPECT_EQ(text.find(needle), std::string::npos) << c.why << "\n  found: " << needle;
    }
}

TEST_F(EpubBooks, TitlePageAndCoverAreTheLastEntries)
{
    // The title page and its image are written after all the pages.
    const std::vector<std::string> names = zipNames(book("cover"));
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], "OPS/titlepage.html");
    EXPECT_EQ(names.back(), "OPS/images/cover.jpg");
    // FF D8 FF opens every JPEG file, so the transparent PNG cover was converted.
    EXPECT_EQ(entry("cover", "OPS/images/cover.jpg").substr(0, 3), "\xFF\xD8\xFF");
}

TEST_F(EpubBooks, NavigationAndPackageNameTheSameIdentifier)
{
    // A name-based SHA-1 UUID: version digit 5 and a variant digit of 8, 9, a or b.
    const QRegularExpression uuid("urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}"
                                  "-[0-9a-f]{12}");
    const auto match = uuid.match(QString::fromStdString(entry("text", "OPS/fb.opf")));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_NE(
        entry("text", "OPS/fb.ncx")
            .find("<meta name=\"dtb:uid\" content=\"" + match.captured().toStdString() + "\" />"),
        std::string::npos);
    // The sparse book has one navigation point for each of its two pages, not one for each of the
    // five pages it was given.
    EXPECT_EQ(countOf(entry("sparse", "OPS/fb.ncx"), "<navPoint"), 2);
}

// Two files with equal bytes under different names get the same UUID, the same as bookUuidFromName
// on those bytes, so the identifier depends only on the content; a file that cannot be read gives
// a null UUID.
TEST(EpubIdentifier, NamedByTheSourceFilesContent)
{
    test::TempDir dir;
    const auto write = [&](const std::string& name, const std::string& content) {
        QFile file(QString::fromStdString(dir.file(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        return QString::fromStdString(dir.file(name));
    };
    const QUuid a = bookUuidFromFile(write("a.pdf", "%PDF-1.4 one"));
    EXPECT_EQ(a, bookUuidFromFile(write("copy.pdf", "%PDF-1.4 one")));
    EXPECT_NE(a, bookUuidFromFile(write("b.pdf", "%PDF-1.4 two")));
    EXPECT_EQ(a, bookUuidFromName("%PDF-1.4 one"));
    EXPECT_EQ(a.version(), QUuid::Sha1);
    EXPECT_TRUE(bookUuidFromFile(QString::fromStdString(dir.file("missing.pdf"))).isNull());
}

TEST(EpubMetadata, InformationValuesBecomeBookMetadata)
{
    // 254 ASCII bytes and a three-byte character: cut before the character, not inside it.
    const std::string long_ = std::string(254, 'a') + "\xE2\x82\xAC" + "tail";
    // 254 bytes of 'a' plus three bytes is 257 bytes, over the default limit, and the cut falls at
    // 254 rather than inside the character.
    EXPECT_EQ(cutUtf8(long_), std::string(254, 'a'));
    EXPECT_EQ(cutUtf8("short"), "short");
    // With a limit of 3, two two-byte characters leave only the first.
    EXPECT_EQ(cutUtf8("\xC3\xA9\xC3\xA9", 3), "\xC3\xA9");

    // "D:" with a full date becomes YYYY-MM-DD, a shorter date keeps what it has, month 13 falls
    // back to the year alone, and anything not starting with "D:" or holding no digits gives an
    // empty date.
    const std::vector<std::pair<std::string, std::string>> dates = {
        {"D:20141022103000+02'00'", "2014-10-22"},
        {"D:2014", "2014"},
        {"D:201410", "2014-10"},
        {"D:20141399", "2014"},
        {"2014-10-22", ""},
        {"D:", ""}};
    for (const auto& [pdf, book] : dates)
        EXPECT_EQ(bookDate(pdf), book) << pdf;

    CEpubWriter writer;
    ASSERT_TRUE(writer.BeginDocument(1, false, {}));
    PdfInfoEntries info;
    info.title = " T ";
    info.producer = "P";
    info.creationDate = "D:19991231";
    // The title is trimmed, the producer alone becomes the contributor, and the date is converted.
    SetBookMetadata(writer, info);
    EXPECT_EQ(writer.book()->title, "T");
    EXPECT_EQ(writer.book()->contributor, "P");
    EXPECT_EQ(writer.book()->date, "1999-12-31");
    info.creator = "C";
    info.title = " \t";
    // Calling again with a creator lists it before the producer, and a title of only blanks
    // becomes empty.
    SetBookMetadata(writer, info);
    EXPECT_EQ(writer.book()->contributor, "C, P");
    EXPECT_EQ(writer.book()->title, "") << "blanks are no title";
}

TEST(EpubSave, FailuresLeaveTheOutputAsItWas)
{
    test::TempDir dir;
    ScratchFolder::redirect(QString::fromStdString(dir.path()));
    const QString output = QString::fromStdString(dir.file("old.epub"));
    QFile old(output);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous book");
    old.close();

    CEpubWriter writer;
    // A cover that cannot be read fails the book before any page.
    EXPECT_FALSE(writer.BeginDocument(2, true, QString::fromStdString(dir.file("none.png"))));
    EXPECT_EQ(writer.book(), nullptr);

    // No page was converted: nothing worth a book, and the old file stays.
    ASSERT_TRUE(writer.BeginDocument(2, false, {}));
    // With no page begun SaveBook returns 0, the old file keeps its bytes and no output + ".qbk"
    // file is left beside it.
    EXPECT_EQ(writer.SaveBook(output), 0);
    QFile kept(output);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "previous book");
    EXPECT_FALSE(QFile::exists(output + ".qbk"));
    ScratchFolder::redirect({});
}

TEST(EpubSave, APageThatCannotBeWrittenIsLeftOutWithItsImages)
{
    test::TempDir dir;
    ScratchFolder::redirect(QString::fromStdString(dir.path()));
    CEpubWriter writer;
    ASSERT_TRUE(writer.BeginDocument(2, false, {}));
    // Each page gets its own picture and an empty text flow.
    for (int page = 1; page <= 2; ++page) {
        writer.BeginPage(page, 300, test::kPageWidth, test::kPageHeight);
        const std::string picture = dir.file("pic" + std::to_string(page) + ".jpg");
        test::writeTestJpeg(picture, 40, 40);
        ASSERT_TRUE(writer.AddImage({0, 0, 400, 400}, 300, test::takePictureFile(picture), 0));
        ASSERT_TRUE(writer.AddTextFlow({}, {}, 0, 1000, false));
    }
    // The writer's own operations never refer to a run the book lacks; a damaged record
    // stands for any page whose tree cannot be built.
    auto& first = const_cast<CEpubDocInfo&>(*writer.book()).pages[0];
    first->frames[1]->lines.front()->paragraph = 999;

    const std::string output = dir.file("book.epub");
    // The book still saves: the damaged first page and its picture are dropped, the second page
    // becomes page-001.html, and pic2 takes the first image id, img-001.
    ASSERT_EQ(writer.SaveBook(QString::fromStdString(output)), 1);
    const std::vector<std::string> expected = {
        "mimetype",   "OPS/css/style.css", "META-INF/container.xml", "OPS/fb.ncx",
        "OPS/fb.opf", "OPS/page-001.html", "OPS/images/pic2.jpg"};
    EXPECT_EQ(zipNames(output), expected);
    const std::string opf = zipEntry(output, "OPS/fb.opf");
    EXPECT_EQ(opf.find("pic1"), std::string::npos);
    EXPECT_NE(opf.find(R"(<item id="img-001" href="images/pic2.jpg")"), std::string::npos);
    // Every scratch file is gone: staged pages and both pictures.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files),
              QStringList{"book.epub"});
    ScratchFolder::redirect({});
}

} // namespace
} // namespace veldar
