#include "tests/office/OfficeTestSupport.h"

#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <cstdio>
#include <jpeglib.h>

namespace veldar::test {

std::vector<std::string> zipNames(const std::string& zipPath)
{
    QuaZip zip(QString::fromStdString(zipPath));
    std::vector<std::string> names;
    if (!zip.open(QuaZip::mdUnzip)) return names;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile())
        names.push_back(zip.getCurrentFileName().toStdString());
    return names;
}

std::string zipEntry(const std::string& zipPath, const std::string& name)
{
    QuaZip zip(QString::fromStdString(zipPath));
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QString::fromStdString(name))) return {};
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

namespace {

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
    return entryInfo(zipPath, name, info) ? info.method : -1;
}

bool zipEntryReadableByAll(const std::string& zipPath, const std::string& name)
{
    QuaZipFileInfo64 info;
    return entryInfo(zipPath, name, info) &&
           info.getPermissions().testFlag(QFileDevice::ReadOwner) &&
           info.getPermissions().testFlag(QFileDevice::ReadOther);
}

bool wellFormed(const std::string& xml, std::string* error)
{
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError() && error) *error = reader.errorString().toStdString();
    return !reader.hasError();
}

int countOf(const std::string& text, const std::string& needle)
{
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

namespace {

// Writes rows that `fill` paints (components bytes per pixel).
template <class Fill>
void writeJpeg(const std::string& path, int width, int height, int components, Fill&& fill)
{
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
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(width) * cinfo.input_components);
    while (cinfo.next_scanline < cinfo.image_height) {
        fill(static_cast<int>(cinfo.next_scanline), row);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(file);
}

} // namespace

void writeTestJpeg(const std::string& path, int width, int height, bool gray)
{
    writeJpeg(path, width, height, gray ? 1 : 3, [](int y, std::vector<unsigned char>& row) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<unsigned char>((i * 7 + y * 3) & 0xFF);
    });
}

void writeBoxJpeg(const std::string& path, int width, int height, uint32_t background,
                  PixelRect box, uint32_t boxColor)
{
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
    span.charBoxes.assign(text.size(), rect);
    return span;
}

TextLine makeLine(std::vector<TextSpan> spans)
{
    TextLine line;
    line.spans = std::move(spans);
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

} // namespace veldar::test
