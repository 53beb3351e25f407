/*
 * Builds the named books the EPUB writer tests read, each one by driving a CEpubWriter through its
 * public page operations with fixed spans, pictures and a table. makeScenarios fills the list
 * once, bookScenarios keeps it in a function-local static, and bookScenario finds an entry by
 * name. writeBook points the scratch folder at a per-scenario subfolder, makes a cover PNG if
 * asked, then calls BeginDocument, SetBookTitle, the scenario's build and SaveBook in that order,
 * and clears the redirect afterwards.
 */
#include "tests/epub/EpubTestBooks.h"

#include "common/ScratchFolder.h"
#include "epub/CEpubWriter.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/support/PictureFile.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace veldar::test {

namespace {

// Writes a w × h test JPEG into the staging folder and returns its path, ready for
// takePictureFile.
std::string picture(const std::string& staging, const std::string& name, int w, int h)
{
    const std::string path = staging + "/" + name;
    writeTestJpeg(path, w, h);
    return path;
}

void background(CEpubWriter& w, const std::string& staging, int page)
{
    char name[32];
    // Gives the name "bg", the page in three digits and 1 in five, e.g. page 1 gives
    // bg00100001.jpg, the name the writer tests expect inside the book.
    std::snprintf(name, sizeof name, "bg%03d%05d.jpg", page, 1);
    // The file is only a tenth of the page (255 × 330 pixels) but is placed over the whole page
    // rectangle; with the final 1, unlike the photo's 0, the book shows it behind the text
    // (z-index:-1).
    const std::string path = picture(staging, name, kPageWidth / 10, kPageHeight / 10);
    EXPECT_TRUE(w.AddImage({0, 0, kPageWidth, kPageHeight}, 300, test::takePictureFile(path), 1));
}

std::vector<GridCell> refsFor(const std::vector<TextLine>& lines)
{
    // Line i refers to text i, one reference per line.
    std::vector<GridCell> refs;
    for (size_t i = 0; i < lines.size(); ++i)
        refs.push_back(textRef(static_cast<int>(i), static_cast<int>(i)));
    return refs;
}

// Two runs 30 pixels apart, a Wingdings bullet, and a bold red underlined word below.
void textPage(CEpubWriter& w, const std::string& staging, int page)
{
    w.BeginPage(page, 300, kPageWidth, kPageHeight);
    background(w, staging, page);
    // A Wingdings character the book is expected to drop, leaving only a spacer before the line.
    TextSpan bullet = makeSpan(u"\u0083", {260, 300, 290, 350}, "Wingdings", 12);
    TextSpan red = makeSpan(u"Red & <bold>", {300, 500, 700, 550}, "Arial", 14);
    red.bold = red.underline = 1;
    // With bold and underline set, this red channel of 0xC0 appears in the page as color:#C00000.
    red.red = 0xC0;
    // "Hello" ends at x 500 and "world" starts at 530, the 30-pixel gap the writer tests expect as
    // padding-left:0.6em.
    const std::vector<TextLine> lines = {makeLine({bullet, makeSpan(u"Hello", {300, 300, 500, 350}),
                                                   makeSpan(u"world", {530, 300, 700, 350})}),
                                         makeLine({red})};
    EXPECT_TRUE(w.AddTextFlow(lines, refsFor(lines), 200, 3000, true));
}

void addTable(CEpubWriter& w)
{
    // 3 × 3 grid; the top-left cell spans two columns, the right column's cell two rows.
    GridResult grid;
    grid.columnCount = grid.rowCount = 3;
    grid.columnWidths = {300, 300, 300};
    grid.rowHeights = {100, 100, 100};
    // The only ruled cell; cells[0] points at it through ruledCell = 0.
    std::vector<RuledCell> ruled(1);
    ruled[0].borderColor[0] = ruled[0].borderColor[3] = 0xFF000000; // top and left in black
    ruled[0].borderWidth[0] = ruled[0].borderWidth[3] = 1;
    ruled[0].fillColor = 0xFFDDEEFF;
    std::vector<TextLine> lines = {makeLine({makeSpan(u"Head", {20, 20, 200, 70})}),
                                   makeLine({makeSpan(u"Two", {620, 20, 800, 70})}),
                                   makeLine({makeSpan(u"rows", {620, 120, 800, 170})})};
    // Derives a cell's bounds from its grid position at 300 units per column and 100 per row, e.g.
    // cell(0, 2, 1, 0) spans left 600, top 0, right 900, bottom 200.
    const auto cell = [](int row, int col, int extraRows, int extraCols) {
        GridCell c;
        c.row = row, c.column = col, c.extraRows = extraRows, c.extraColumns = extraCols;
        c.left = col * 300, c.top = row * 100;
        c.right = (col + extraCols + 1) * 300, c.bottom = (row + extraRows + 1) * 100;
        return c;
    };
    // Seven cells cover the nine grid positions: (0, 1) lies under the first cell's column span
    // and (1, 2) under the second cell's row span.
    std::vector<GridCell> cells = {cell(0, 0, 0, 1), cell(0, 2, 1, 0), cell(1, 0, 0, 0),
                                   cell(1, 1, 0, 0), cell(2, 0, 0, 0), cell(2, 1, 0, 0),
                                   cell(2, 2, 0, 0)};
    cells[0].hasText = GridCellOneLine;
    cells[0].textIndex = 0;
    cells[0].ruledCell = 0;
    cells[0].border[EdgeTop] = cells[0].border[EdgeLeft] = 1;
    // The book is expected to show this cell as "Two" and "rows" separated by a line break.
    cells[1].hasText = GridCellSeveralLines;
    EXPECT_TRUE(w.AddTable(grid, cells, lines, ruled, 150, 300));
}

std::vector<BookScenario> makeScenarios()
{
    std::vector<BookScenario> books;
    books.push_back({"text", 2, false, [](CEpubWriter& w, const std::string& staging) {
                         // The title's & and <> check escaping, and the empty Subject checks that
                         // empty values are left out of the package.
                         w.SetMetadata("Title", "Notes & <drafts>");
                         w.SetMetadata("Author", "A. Writer");
                         w.SetMetadata("CreationDate", "2014-10-22");
                         w.SetMetadata("Subject", "");
                         textPage(w, staging, 1);
                         textPage(w, staging, 2);
                     }});
    // No metadata is set, so the book's title must come from SetBookTitle, which gives the
    // scenario name.
    books.push_back({"cover", 1, true,
                     [](CEpubWriter& w, const std::string& staging) { textPage(w, staging, 1); }});
    // No background and no lines: the page must come out as a single filler paragraph.
    books.push_back({"empty-page", 1, false, [](CEpubWriter& w, const std::string&) {
                         w.BeginPage(1, 300, kPageWidth, kPageHeight);
                         EXPECT_TRUE(w.AddTextFlow({}, {}, 300, 3000, false));
                     }});
    books.push_back({"table-and-block", 1, false, [](CEpubWriter& w, const std::string& staging) {
                         w.BeginPage(1, 300, kPageWidth, kPageHeight);
                         background(w, staging, 1);
                         const std::string photo = picture(staging, "photo.jpg", 120, 80);
                         EXPECT_TRUE(
                             w.AddImage({1500, 200, 2100, 600}, 300, test::takePictureFile(photo), 0));
                         addTable(w);
                         const std::vector<TextLine> lines = {
                             makeLine({makeSpan(u"Aside", {0, 0, 300, 50}, "Arial", 10)})};
                         EXPECT_TRUE(w.AddTextBlock(lines, refsFor(lines), 360, 500, 460, 520));
                     }});
    // A selection of pages 3 and 5 of five records: the book holds those two, as pages 1
    // and 2.
    books.push_back({"sparse", 5, false, [](CEpubWriter& w, const std::string& staging) {
                         textPage(w, staging, 3);
                         textPage(w, staging, 5);
                     }});
    books.push_back(
        {"thousand", 1000, false, [](CEpubWriter& w, const std::string&) {
             const std::vector<TextLine> lines = {makeLine({makeSpan(u"p", {300, 300, 400, 350})})};
             for (int page = 1; page <= 1000; ++page) {
                 w.BeginPage(page, 300, kPageWidth, kPageHeight);
                 w.AddTextFlow(lines, refsFor(lines), 0, 3000, false);
             }
         }});
    return books;
}

} // namespace

const std::vector<BookScenario>& bookScenarios()
{
    // Built on the first call and shared by every later caller.
    static const std::vector<BookScenario> books = makeScenarios();
    return books;
}

const BookScenario& bookScenario(const std::string& name)
{
    for (const BookScenario& book : bookScenarios())
        if (book.name == name) return book;
    // An unknown name throws std::out_of_range carrying that name.
    throw std::out_of_range(name);
}

int writeBook(const BookScenario& scenario, const std::string& folder, std::string* bookPath)
{
    // A subfolder per scenario keeps each book's staged files apart when several books are written
    // into one folder.
    const std::string scratch = folder + "/scratch-" + scenario.name;
    QDir().mkpath(QString::fromStdString(scratch));
    // Must come before BeginDocument so every file the writer stages lands in this subfolder.
    ScratchFolder::redirect(QString::fromStdString(scratch));
    QString cover;
    if (scenario.cover) {
        // A PNG with transparency: the writer turns it into the JPEG cover.
        QImage image(60, 90, QImage::Format_ARGB32);
        image.fill(QColor(20, 90, 160, 128));
        // Every cover scenario writes the same folder/cover.png, replacing any earlier one.
        cover = QString::fromStdString(folder + "/cover.png");
        image.save(cover);
    }
    CEpubWriter writer;
    // On failure 0 is returned before bookPath is set.
    if (!writer.BeginDocument(scenario.pageCount, scenario.cover, cover)) return 0;
    writer.SetBookTitle(QString::fromStdString(scenario.name));
    scenario.build(writer, scratch);
    const std::string path = folder + "/" + scenario.name + ".epub";
    // Set before SaveBook, so the caller gets the path even when saving fails.
    if (bookPath) *bookPath = path;
    const int result = writer.SaveBook(QString::fromStdString(path));
    ScratchFolder::redirect({});
    return result;
}

} // namespace veldar::test
