/*
 * Helpers for Office-writer tests. They read saved ZIP packages back through QuaZip (entry names,
 * bytes, compression method, permission bits), check XML with QXmlStreamReader, count substrings
 * and collect DrawingML text. They also write synthetic JPEG files with libjpeg and build layout
 * input for the converter. Each ZIP helper opens the archive anew, so calls are independent, and a
 * failure comes back as an empty result, -1 or false rather than an error. TableFixture keeps
 * running sums of the column widths and row heights so that addCell can turn grid coordinates into
 * pixel rectangles, and it gathers the grid, cells, lines and ruled boxes that input() hands over.
 */
#include "tests/office/OfficeTestSupport.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <cstdio>
#include <jpeglib.h>

namespace veldar::test {

// Walks the entries with goToFirstFile/goToNextFile, so names come in the order they are stored,
// and the loop ends when goToNextFile reports no further entry.
std::vector<std::string> zipNames(const std::string& zipPath)
{
    QuaZip zip(QString::fromStdString(zipPath));
    std::vector<std::string> names;
    // An archive that cannot be opened gives an empty list; packageProblems reports that case as
    // "not a ZIP package".
    if (!zip.open(QuaZip::mdUnzip)) return names;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile())
        names.push_back(zip.getCurrentFileName().toStdString());
    return names;
}

std::string zipEntry(const std::string& zipPath, const std::string& name)
{
    QuaZip zip(QString::fromStdString(zipPath));
    // A missing archive and a missing entry both give "", so the result cannot tell them apart
    // from an empty entry.
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QString::fromStdString(name))) return {};
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

namespace {

// Shared lookup for zipMethod and zipEntryReadableByAll. The && chain makes each step run only
// after the one before it has succeeded, and `info` is meaningful only when the result is true.
bool entryInfo(const std::string& zipPath, const std::string& name, QuaZipFileInfo64& info)
{
    QuaZip zip(QString::fromStdString(zipPath));
    return zip.open(QuaZip::mdUnzip) && zip.setCurrentFile(QString::fromStdString(name)) &&
           zip.getCurrentFileInfo(&info);
}

} // namespace

int zipMethod(const std::string& zipPath, const std::string& name)
{
    QuaZipFileInfo64 info;
    // Returns the raw method field of the entry; the package tests expect 8 for deflated parts and
    // 0 for stored ones.
    return entryInfo(zipPath, name, info) ? info.method : -1;
}

bool zipEntryReadableByAll(const std::string& zipPath, const std::string& name)
{
    QuaZipFileInfo64 info;
    // Only the owner-read and other-read bits are tested; the group bit is not looked at.
    return entryInfo(zipPath, name, info) &&
           info.getPermissions().testFlag(QFileDevice::ReadOwner) &&
           info.getPermissions().testFlag(QFileDevice::ReadOther);
}

bool wellFormed(const std::string& xml, std::string* error)
{
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    // Reading to the end makes the reader meet an error anywhere in the text, since atEnd() also
    // turns true once an error has occurred.
    while (!reader.atEnd())
        reader.readNext();
    // `error` is written only on failure and only when the caller passes a pointer.
    if (reader.hasError() && error) *error = reader.errorString().toStdString();
    return !reader.hasError();
}

int countOf(const std::string& text, const std::string& needle)
{
    int count = 0;
    // The next search starts one character after the last match, so overlapping matches count:
    // countOf("aaa", "aa") is 2.
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

std::string drawingText(const std::string& xml)
{
    static const std::string open = "<a:t>", close = "</a:t>";
    std::string text;
    // Only the literal tag "<a:t>" without attributes is matched. The contents are joined with no
    // separator and copied raw, so entities such as &amp; stay escaped.
    for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at)) {
        at += open.size();
        const size_t end = xml.find(close, at);
        // An opening tag without a closing one ends the scan, and any later text is dropped.
        if (end == std::string::npos) break;
        text += xml.substr(at, end - at);
    }
    return text;
}

namespace {

// Writes rows that `fill` paints (components bytes per pixel).
template <class Fill>
void writeJpeg(const std::string& path, int width, int height, int components, Fill&& fill)
{
    // When the file cannot be created, nothing is written and the caller gets no signal.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    // Any component count other than 1 is labelled RGB; the callers pass only 1 or 3.
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space and input fields must be set
    // before this call.
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // One row buffer of width × components bytes is reused for every scanline, and both fill
    // functions overwrite every byte of it.
    std::vector<unsigned char> row(static_cast<size_t>(width) * cinfo.input_components);
    while (cinfo.next_scanline < cinfo.image_height) {
        // next_scanline grows by one with each jpeg_write_scanlines call, so `fill` receives the y
        // of the row about to be written.
        fill(static_cast<int>(cinfo.next_scanline), row);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // The compressor is finished before the file is closed, so its last bytes reach the still-open
    // file.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(file);
}

} // namespace

void writeTestJpeg(const std::string& path, int width, int height, bool gray)
{
    // Byte i of row y is (7i + 3y) mod 256; for example, row 1, byte 2 gives 17.
    writeJpeg(path, width, height, gray ? 1 : 3, [](int y, std::vector<unsigned char>& row) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<unsigned char>((i * 7 + y * 3) & 0xFF);
    });
}

void writeBoxJpeg(const std::string& path, int width, int height, uint32_t background,
                  PixelRect box, uint32_t boxColor)
{
    // The box is half-open: left and top are inside, right and bottom are not, so {10, 10, 20, 20}
    // paints 10 × 10 pixels. A colour 0x336699 splits into bytes 0x33, 0x66 and 0x99, and any bits
    // above the low 24 are ignored.
    writeJpeg(path, width, height, 3, [&](int y, std::vector<unsigned char>& row) {
        for (int x = 0; x < width; ++x) {
            const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            const uint32_t c = inBox ? boxColor : background;
            row[x * 3] = static_cast<unsigned char>(c >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(c >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(c);
        }
    });
}

TextSpan makeSpan(const std::u16string& text, PixelRect rect, const std::string& font, float size)
{
    TextSpan span;
    span.text = text;
    span.rect = rect;
    span.fontName = font;
    span.size = size;
    // Every UTF-16 code unit gets the whole span rectangle as its box, so charBoxes has the same
    // length as text.
    span.charBoxes.assign(text.size(), rect);
    return span;
}

TextLine makeLine(std::vector<TextSpan> spans)
{
    TextLine line;
    line.spans = std::move(spans);
    // rebound() runs after the spans have been moved in, so whatever it derives from them sees the
    // final spans.
    line.rebound();
    return line;
}

GridCell textRef(int row, int textIndex)
{
    GridCell cell;
    cell.row = row;
    cell.textIndex = textIndex;
    cell.hasText = GridCellOneLine;
    return cell;
}

// xs_ and ys_ start at 0 and gain one running sum per width or height: widths {600, 300} give xs_
// {0, 600, 900}, one more grid line than there are columns.
TableFixture::TableFixture(std::vector<int32_t> columnWidths, std::vector<int32_t> rowHeights)
    : xs_{0}, ys_{0}
{
    grid.columnCount = static_cast<int32_t>(columnWidths.size());
    grid.rowCount = static_cast<int32_t>(rowHeights.size());
    for (int32_t w : columnWidths)
        xs_.push_back(xs_.back() + w);
    for (int32_t h : rowHeights)
        ys_.push_back(ys_.back() + h);
    // The vectors are moved only after the loops above have read them.
    grid.columnWidths = std::move(columnWidths);
    grid.rowHeights = std::move(rowHeights);
}

// col + cols must not exceed the column count, and row + rows must not exceed the row count,
// because the grid-line vectors have exactly one entry more than the grid has columns or rows.
void TableFixture::addCell(int col, int row, int cols, int rows, const std::u16string& text,
                           bool ruled, uint32_t fill)
{
    GridCell g;
    g.column = col;
    g.row = row;
    // The extra counts are the span minus one, so a 1 × 1 cell has 0 extra columns and 0 extra
    // rows.
    g.extraColumns = cols - 1;
    g.extraRows = rows - 1;
    // With widths {600, 300}, a cell at column 1 spanning 1 column gets left 600 and right 900.
    g.left = xs_[col];
    g.top = ys_[row];
    g.right = xs_[col + cols];
    g.bottom = ys_[row + rows];
    if (ruled) {
        RuledCell r;
        r.left = g.left;
        r.top = g.top;
        r.right = g.right;
        r.bottom = g.bottom;
        // Each edge is opaque black in ARGB; the border widths keep their defaults.
        for (uint32_t& c : r.borderColor)
            c = 0xFF000000;
        r.fillColor = fill;
        ruledCells.push_back(r);
        // ruledCell is the index of the box just appended to ruledCells.
        g.ruledCell = static_cast<int>(ruledCells.size()) - 1;
        for (uint8_t& f : g.border)
            f = 1;
    }
    if (!text.empty()) {
        // The width is estimated at 22 pixels per UTF-16 unit. The span starts 20 pixels right of
        // the cell's left edge, runs from 15 to 60 pixels below its top, and for "AB" in a cell at
        // left 0 it covers x 20 to 64.
        const int w = static_cast<int>(text.size()) * 22;
        lines.push_back(
            makeLine({makeSpan(text, {g.left + 20, g.top + 15, g.left + 20 + w, g.top + 60})}));
        // Cells without text keep the default textIndex and hasText.
        g.textIndex = static_cast<int>(lines.size()) - 1;
        g.hasText = GridCellOneLine;
    }
    cells.push_back(g);
}

void expectWellFormedParts(const std::string& zipPath)
{
    for (const std::string& name : zipNames(zipPath)) {
        // Any name containing "media/" is skipped as binary, and every other entry is parsed as
        // XML.
        if (name.find("media/") != std::string::npos) continue;
        std::string error;
        // EXPECT, not ASSERT, so every bad part is reported, each with its name and the parser's
        // message.
        EXPECT_TRUE(wellFormed(zipEntry(zipPath, name), &error)) << name << error;
    }
}

std::vector<GridCell> paragraphRefs(const std::vector<TextLine>& lines)
{
    std::vector<GridCell> refs;
    // Row i refers to line i, so each line becomes its own grid row.
    for (size_t i = 0; i < lines.size(); ++i)
        refs.push_back(textRef(static_cast<int>(i), static_cast<int>(i)));
    return refs;
}

} // namespace veldar::test
