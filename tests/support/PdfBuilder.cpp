/*
 * Builds small PDF files for tests out of plain strings. page(), font(), cidFont(), image(),
 * link() and info() record the pieces; bytes() numbers them as objects and passes them to
 * pdfFile(), which adds the header, cross-reference table and trailer. Embedded TrueType programs
 * are loaded through MuPDF to read glyph ids and widths, and save() uses MuPDF again to rewrite
 * the file encrypted when a password is given. The remaining helpers write ready-made scanned,
 * locked and broken files, and manage temporary folders and the test corpus.
 */
#include "tests/support/PdfBuilder.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#ifndef VELDAR_CORPUS_DIR
// Resolved against the working directory when the build does not define it.
#define VELDAR_CORPUS_DIR "../shared/corpus"
#endif

namespace veldar::test {

namespace {

// Runs `use` (MuPDF calls only) on `program` loaded as a font; false when it does not load.
template <class Use> bool withFont(const std::string& program, Use&& use)
{
    // Each call makes and drops its own context, so glyphOf and glyphAdvance load the font again
    // on every call.
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    // These locals are volatile because fz_try reaches fz_catch through longjmp, which can lose
    // changes made inside the try block to non-volatile locals. fz_always drops whatever was made,
    // whether or not use() threw.
    volatile bool ok = true;
    fz_buffer* volatile buf = nullptr;
    fz_font* volatile font = nullptr;
    fz_try(ctx)
    {
        buf = fz_new_buffer_from_copied_data(
            ctx, reinterpret_cast<const unsigned char*>(program.data()), program.size());
        font = fz_new_font_from_buffer(ctx, nullptr, buf, 0, 0);
        use(ctx, font);
    }
    fz_always(ctx)
    {
        fz_drop_font(ctx, font);
        fz_drop_buffer(ctx, buf);
    }
    fz_catch(ctx)
    {
        ok = false;
    }
    fz_drop_context(ctx);
    return ok;
}

// The font's advance widths as a CID font's /W array, every glyph from 0.
std::string glyphWidths(const std::string& program)
{
    // One slot per possible two-byte CID. The Identity CIDToGIDMap in addCidFont makes each CID
    // equal its glyph id, so the list starts at 0 and runs in glyph order.
    std::vector<int> widths(65536, 0);
    int count = 0;
    withFont(program, [&](fz_context* ctx, fz_font* font) {
        count = std::min(font->glyph_count, 65536);
        // Advances come in em units; multiplying by 1000 and rounding gives PDF glyph space, so
        // 0.6 em becomes 600.
        for (int gid = 0; gid < count; ++gid)
            widths[gid] = static_cast<int>(fz_advance_glyph(ctx, font, gid, 0) * 1000 + 0.5f);
    });
    // The result looks like [0 [600 317 ]], one width per glyph from CID 0. A font that fails to
    // load leaves count at 0 and gives [0 []].
    std::string w = "[0 [";
    for (int gid = 0; gid < count; ++gid)
        w += std::to_string(widths[gid]) + " ";
    return w + "]]";
}

} // namespace

PdfBuilder& PdfBuilder::page(const std::string& content, float width, float height)
{
    // Each page keeps its content stream, its size in points, and an annotation list that link()
    // fills.
    pages_.push_back({content, width, height, {}});
    return *this;
}

PdfBuilder& PdfBuilder::font(const std::string& resource, const std::string& baseFont,
                             const std::string& descriptor)
{
    // A simple font with no embedded program; bytes() writes it with WinAnsiEncoding.
    fonts_.push_back({resource, baseFont, "TrueType", descriptor});
    return *this;
}

PdfBuilder& PdfBuilder::cidFont(const std::string& resource, const std::string& program,
                                bool vertical, const std::vector<std::pair<int, int>>& toUnicode,
                                const std::string& baseFont, const std::string& descriptor)
{
    // The nonempty program is what sends this font through addCidFont in bytes().
    fonts_.push_back({resource, baseFont, "Type0", descriptor, program, vertical, toUnicode});
    return *this;
}

// Objects are numbered by their position plus one, so right after a push_back, objects.size() is
// the number of the object just added, and ref() refers to it. Starting from the two reserved
// slots, the font program is 3 and its descriptor 4. The CIDFontType2 font is 5, an optional
// ToUnicode stream is 6, and the returned Type0 font is 7.
size_t PdfBuilder::addCidFont(std::vector<std::string>& objects, const Font& f)
{
    const auto stream = [](const std::string& data) {
        return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
    };
    const auto ref = [&objects] { return std::to_string(objects.size()) + " 0 R"; };
    objects.push_back(stream(f.program));
    // Without a caller descriptor, the font gets default /Flags and /ItalicAngle; the box and
    // metrics are fixed either way.
    objects.push_back("<< /Type /FontDescriptor /FontName /" + f.baseFont + " " +
                      (f.descriptor.empty() ? "/Flags 4 /ItalicAngle 0" : f.descriptor) +
                      " /FontBBox [0 -250 1000 950] /Ascent 950"
                      " /Descent -250 /CapHeight 700 /StemV 80 /FontFile2 " +
                      ref() + " >>");
    objects.push_back("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + f.baseFont +
                      " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0"
                      " >> /FontDescriptor " +
                      ref() + " /DW 1000 /W " + glyphWidths(f.program) +
                      " /CIDToGIDMap /Identity >>");
    // The CID font's reference is kept before the ToUnicode stream is added, because ref() always
    // names the last object.
    const std::string cidFont = ref();
    std::string toUnicode;
    if (!f.toUnicode.empty()) {
        // The CMap gives each two-byte glyph code its Unicode value with one bfchar line per pair,
        // so glyph 0x0123 for U+0041 gives <0123> <0041>.
        std::ostringstream map;
        map << "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
               "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
            << f.toUnicode.size() << " beginbfchar\n";
        char line[32];
        for (const auto& [gid, ucs] : f.toUnicode) {
            if (ucs > 0xFFFF)
                std::snprintf(line, sizeof line, "<%04X> <%04X%04X>\n", gid, ucs >> 16,
                              ucs & 0xFFFF);
            else
                std::snprintf(line, sizeof line, "<%04X> <%04X>\n", gid, ucs);
            map << line;
        }
        map << "endbfchar\nendcmap CMapName currentdict /CMap defineresource pop end end";
        objects.push_back(stream(map.str()));
        toUnicode = " /ToUnicode " + ref();
    }
    // Identity-H or Identity-V makes each two-byte code in the content a CID, and the Identity
    // CIDToGIDMap turns that into the same glyph id.
    objects.push_back("<< /Type /Font /Subtype /Type0 /BaseFont /" + f.baseFont + " /Encoding /" +
                      (f.vertical ? "Identity-V" : "Identity-H") + " /DescendantFonts [" + cidFont +
                      "]" + toUnicode + " >>");
    return objects.size();
}

// Backslash, ( and ) are escaped for the PDF literal string. The annotation goes on the most
// recently added page, so page() must be called first.
PdfBuilder& PdfBuilder::link(float x0, float y0, float x1, float y1, const std::string& uri)
{
    std::string literal;
    for (char c : uri) {
        if (c == '(' || c == ')' || c == '\\') literal += '\\';
        literal += c;
    }
    std::ostringstream annot;
    annot << "<< /Type /Annot /Subtype /Link /Rect [" << x0 << " " << y0 << " " << x1 << " " << y1
          << "] /Border [0 0 0] /A << /S /URI /URI (" << literal << ") >> >>";
    pages_.back().annotations.push_back(annot.str());
    return *this;
}

// Returns the resource name Im<index>, which bytes() gives the same image in every page's XObject
// dictionary.
std::string PdfBuilder::image(int width, int height, unsigned char r, unsigned char g,
                              unsigned char b)
{
    images_.push_back({width, height, {r, g, b}, {}});
    return "Im" + std::to_string(images_.size() - 1);
}

// Takes raw 8-bit RGB pixels; the colour fields go unused when pixels is nonempty, and /Length is
// the size of pixels as given.
std::string PdfBuilder::image(int width, int height, std::string rgb)
{
    images_.push_back({width, height, {0, 0, 0}, std::move(rgb)});
    return "Im" + std::to_string(images_.size() - 1);
}

// The value is appended as given, so it must already be PDF syntax, as in info("Title",
// "(Report)").
PdfBuilder& PdfBuilder::info(const std::string& key, const std::string& value)
{
    info_ += " /" + key + " " + value;
    return *this;
}

// Every page gets all fonts and all images in its resources. The catalog and page tree hold slots
// 1 and 2, and the page tree is filled last because it lists the page objects' numbers. Each page
// adds its content stream, then one object per annotation, then the page object itself.
std::string PdfBuilder::bytes() const
{
    // Object numbers: 1 catalog, 2 page tree, then fonts, images, and two per page.
    std::vector<std::string> objects(2);
    std::string fontDict, imageDict;
    for (const Font& f : fonts_) {
        if (!f.program.empty()) {
            fontDict += "/" + f.resource + " " + std::to_string(addCidFont(objects, f)) + " 0 R ";
            continue;
        }
        const std::string descriptor =
            f.descriptor.empty() ? std::string()
                                 : " /FontDescriptor << /Type /FontDescriptor /FontName /" +
                                       f.baseFont + " /Flags 32 " + f.descriptor + " >>";
        objects.push_back("<< /Type /Font /Subtype /" + f.subtype + " /BaseFont /" + f.baseFont +
                          " /Encoding /WinAnsiEncoding" + descriptor + " >>");
        fontDict += "/" + f.resource + " " + std::to_string(objects.size()) + " 0 R ";
    }
    for (size_t i = 0; i < images_.size(); ++i) {
        const Image& im = images_[i];
        std::string data = im.pixels;
        // An image with no pixels is filled with width*height copies of its colour, so a 40 by 50
        // image gives 2000 copies and 6000 bytes.
        if (data.empty())
            for (int p = 0; p < im.width * im.height; ++p)
                data.append(reinterpret_cast<const char*>(im.rgb), 3);
        objects.push_back("<< /Type /XObject /Subtype /Image /Width " + std::to_string(im.width) +
                          " /Height " + std::to_string(im.height) +
                          " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Length " +
                          std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream");
        imageDict += "/Im" + std::to_string(i) + " " + std::to_string(objects.size()) + " 0 R ";
    }
    std::string kids;
    for (const Page& p : pages_) {
        objects.push_back("<< /Length " + std::to_string(p.content.size()) + " >>\nstream\n" +
                          p.content + "\nendstream");
        const size_t contentNumber = objects.size();
        std::string annots;
        for (const std::string& a : p.annotations) {
            objects.push_back(a);
            annots += std::to_string(objects.size()) + " 0 R ";
        }
        std::ostringstream page;
        page << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " << p.width << " " << p.height
             << "] /Resources << /Font << " << fontDict << ">> /XObject << " << imageDict
             << ">> >> /Contents " << contentNumber << " 0 R";
        if (!annots.empty()) page << " /Annots [" << annots << "]";
        page << " >>";
        objects.push_back(page.str());
        kids += std::to_string(objects.size()) + " 0 R ";
    }
    objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
    std::string trailerInfo;
    // The Info dictionary is added only when info() was called, and only then does the trailer
    // point at it.
    if (!info_.empty()) {
        objects.push_back("<<" + info_ + " >>");
        trailerInfo = " /Info " + std::to_string(objects.size()) + " 0 R";
    }
    objects[1] =
        "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) + " >>";
    return pdfFile(objects, trailerInfo);
}

// Object i in the vector is written as object i+1 with generation 0. The second header line is a
// comment of high bytes, which marks the file as binary.
std::string pdfFile(const std::vector<std::string>& objects, const std::string& trailerInfo)
{
    std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = out.size();
    // The table starts at object 0, the fixed free entry, so it has one more row than there are
    // objects.
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t off : offsets) {
        char line[21];
        // Each entry is exactly 20 bytes including its newline, as the table format requires: a
        // 10-digit offset, a 5-digit generation and n. The 21st byte holds snprintf's terminating
        // NUL.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R" +
           trailerInfo + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

// With both passwords empty, the plain bytes are written as they are. Otherwise MuPDF reopens them
// and saves them AES-256 encrypted with every permission bit set, using the user password as the
// owner password when none is given. Any MuPDF error becomes a std::runtime_error, thrown once the
// context is dropped.
void PdfBuilder::save(const std::string& path, const std::string& userPassword,
                      const std::string& ownerPassword) const
{
    const std::string data = bytes();
    if (userPassword.empty() && ownerPassword.empty()) {
        std::ofstream(path, std::ios::binary) << data;
        return;
    }
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    const char* volatile failure = nullptr;
    fz_buffer* volatile buf = nullptr;
    fz_stream* volatile stm = nullptr;
    pdf_document* volatile doc = nullptr;
    fz_try(ctx)
    {
        buf = fz_new_buffer_from_copied_data(
            ctx, reinterpret_cast<const unsigned char*>(data.data()), data.size());
        stm = fz_open_buffer(ctx, buf);
        doc = pdf_open_document_with_stream(ctx, stm);
        pdf_write_options opts = pdf_default_write_options;
        opts.do_encrypt = PDF_ENCRYPT_AES_256;
        opts.permissions = -1;
        fz_strlcpy(opts.upwd_utf8, userPassword.c_str(), sizeof opts.upwd_utf8);
        fz_strlcpy(opts.opwd_utf8, (ownerPassword.empty() ? userPassword : ownerPassword).c_str(),
                   sizeof opts.opwd_utf8);
        pdf_save_document(ctx, doc, path.c_str(), &opts);
    }
    fz_always(ctx)
    {
        pdf_drop_document(ctx, doc);
        fz_drop_stream(ctx, stm);
        fz_drop_buffer(ctx, buf);
    }
    fz_catch(ctx)
    {
        failure = "cannot write encrypted test PDF";
    }
    fz_drop_context(ctx);
    if (failure) throw std::runtime_error(failure);
}

// Returns the font's glyph id for c, or 0 when the font does not load.
int glyphOf(const std::string& program, char32_t c)
{
    int gid = 0;
    withFont(program, [&](fz_context* ctx, fz_font* font) {
        gid = fz_encode_character(ctx, font, static_cast<int>(c));
    });
    return gid;
}

// The advance is in thousandths of an em and is not rounded; it is 0 when the font does not load.
float glyphAdvance(const std::string& program, char32_t c)
{
    float advance = 0;
    withFont(program, [&](fz_context* ctx, fz_font* font) {
        advance = fz_advance_glyph(ctx, font, fz_encode_character(ctx, font, int(c)), 0) * 1000;
    });
    return advance;
}

// Four hex digits per character, matching the two-byte codes of the Identity encodings, so glyph
// 36 gives 0024.
std::string glyphHex(const std::string& program, const std::u32string& text)
{
    std::string hex = "<";
    char id[8];
    for (char32_t c : text) {
        std::snprintf(id, sizeof id, "%04X", glyphOf(program, c));
        hex += id;
    }
    return hex + ">";
}

// Adds the font as CID resource A, with a ToUnicode entry mapping each glyph back to its character
// in shapes. It then adds one page showing prefix in /Helv, followed by those glyphs as a hex
// string.
void addArabicLine(PdfBuilder& pdf, const std::string& font, const std::string& prefix)
{
    const std::u32string shapes = U"\uFEAA\uFEE4\uFEA4\uFEE3";
    std::vector<std::pair<int, int>> toUnicode;
    for (char32_t c : shapes)
        toUnicode.emplace_back(glyphOf(font, c), static_cast<int>(c));
    pdf.cidFont("A", font, false, toUnicode)
        .page("BT /Helv 12 Tf 72 700 Td (" + prefix + ") Tj /A 12 Tf " + glyphHex(font, shapes) +
              " Tj ET");
}

std::string dejaVuSans()
{
    return readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

// One page holding nothing but a 40 by 50 image stretched over a 500 by 700 area at 50,50, so the
// page has no text.
std::string writeScannedPdf(const std::string& path)
{
    PdfBuilder pdf;
    const std::string picture = pdf.image(40, 50, 230, 230, 230);
    pdf.page("q 500 0 0 700 50 50 cm /" + picture + " Do Q").save(path);
    return path;
}

std::string writeLockedPdf(const std::string& path, const std::string& password)
{
    PdfBuilder().page("BT /Helv 12 Tf 72 700 Td (Locked) Tj ET").save(path, password);
    return path;
}

// Only the first 40 bytes are kept, which cuts the file off inside its first object, before the
// cross-reference table and trailer.
std::string writeBrokenPdf(const std::string& path)
{
    const std::string whole = PdfBuilder().page("BT /Helv 12 Tf 72 700 Td (x) Tj ET").bytes();
    std::ofstream(path, std::ios::binary) << whole.substr(0, 40);
    return path;
}

// Auto-removal is turned off so the folder outlives the local QTemporaryDir; the destructor
// removes it instead.
TempDir::TempDir()
{
    QTemporaryDir dir(QDir::tempPath() + "/veldar-test-XXXXXX");
    dir.setAutoRemove(false);
    path_ = dir.path().toStdString();
}

TempDir::~TempDir()
{
    QDir(QString::fromStdString(path_)).removeRecursively();
}

std::string corpusPath(const std::string& relative)
{
    return std::string(VELDAR_CORPUS_DIR) + "/" + relative;
}

// The corpus counts as present only when its folder holds README.md.
bool corpusAvailable()
{
    return QDir(QStringLiteral(VELDAR_CORPUS_DIR)).exists(QStringLiteral("README.md"));
}

// A path that cannot be opened gives an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace veldar::test
