#pragma once

#include <string>
#include <utility>
#include <vector>

namespace veldar::test {

/// Writes small PDFs for tests, object by object, so a test shows exactly what the page
/// draws. Every page has these resources:
///   fonts  /Helv (Helvetica), /HelvB (Helvetica-Bold), /Tim (Times-Roman), /TimI
///          (Times-Italic), plus any added with font();
///   images /Im0, /Im1, ... added with image().
class PdfBuilder
{
public:
    /// Adds a page of `width` × `height` points drawn by the content stream `content`.
    PdfBuilder& page(const std::string& content, float width = 612, float height = 792);
    /// Adds a non-embedded TrueType font resource named `resource` with BaseFont `baseFont`
    /// (for font-name tests: "ABCDEE+Arial-BoldMT"); `descriptor` adds entries to its font
    /// descriptor ("/FontWeight 700 /ItalicAngle -12").
    PdfBuilder& font(const std::string& resource, const std::string& baseFont,
                     const std::string& descriptor = {});
    /// Adds a Type0 font resource named `resource` that embeds the TrueType program `program`
    /// (the font file's bytes) as a CID font with the Identity-H encoding (Identity-V when
    /// `vertical`): content strings are glyph ids (glyphHex). `toUnicode` pairs of glyph id
    /// and Unicode value become its ToUnicode map (a value above 0xFFFF is two characters of
    /// the basic plane, the first in its high 16 bits: a ligature's letters); without them it
    /// has none. `baseFont` names it; `descriptor` replaces its descriptor's "/Flags 4
    /// /ItalicAngle 0".
    PdfBuilder& cidFont(const std::string& resource, const std::string& program,
                        bool vertical = false,
                        const std::vector<std::pair<int, int>>& toUnicode = {},
                        const std::string& baseFont = "ABCDEF+Embedded",
                        const std::string& descriptor = {});
    /// Adds a link annotation to the last page: the rectangle (points, PDF coordinates) opens
    /// `uri` (written as a literal string; any scheme).
    PdfBuilder& link(float x0, float y0, float x1, float y1, const std::string& uri);
    /// Adds an RGB image of `width` × `height` pixels filled with one colour; returns its name.
    std::string image(int width, int height, unsigned char r, unsigned char g, unsigned char b);
    /// Adds an RGB image of `width` × `height` pixels from `rgb` (3 bytes a pixel, rows top
    /// down); returns its name.
    std::string image(int width, int height, std::string rgb);

    /// Sets a document-information entry; `value` is a PDF object as written ("(Report)",
    /// "<FEFF00E9>").
    PdfBuilder& info(const std::string& key, const std::string& value);

    /// The PDF file's bytes.
    std::string bytes() const;
    /// Writes the file; with a user password it is encrypted (AES-256) through MuPDF.
    void save(const std::string& path, const std::string& userPassword = {},
              const std::string& ownerPassword = {}) const;

private:
    struct Page
    {
        std::string content;
        float width, height;
        std::vector<std::string> annotations;
    };
    struct Font
    {
        std::string resource, baseFont, subtype, descriptor;
        std::string program{}; ///< an embedded CID font's TrueType program
        bool vertical = false;
        std::vector<std::pair<int, int>> toUnicode{};
    };
    /// Appends the objects of an embedded CID font; returns the number of its Type0 object.
    static size_t addCidFont(std::vector<std::string>& objects, const Font& font);
    struct Image
    {
        int width, height;
        unsigned char rgb[3];
        std::string pixels; ///< every pixel, when not of one colour
    };
    std::vector<Page> pages_;
    std::string info_; ///< the information dictionary's entries
    std::vector<Font> fonts_ = {{"Helv", "Helvetica", "Type1", ""},
                                {"HelvB", "Helvetica-Bold", "Type1", ""},
                                {"Tim", "Times-Roman", "Type1", ""},
                                {"TimI", "Times-Italic", "Type1", ""}};
    std::vector<Image> images_;
};

/// A PDF file of `objects` (the bodies of objects 1, 2, ...: object 1 is the catalog) with its
/// cross-reference table; `trailerInfo` adds entries to the trailer (" /Info 9 0 R").
std::string pdfFile(const std::vector<std::string>& objects, const std::string& trailerInfo = {});

/// The glyph ids of `text` in the TrueType program `program`, as a PDF hex string
/// ("<0024004B>") for a CID font with Identity encoding.
std::string glyphHex(const std::string& program, const std::u32string& text);
/// The glyph id of `c` in `program` (0 when it has none).
int glyphOf(const std::string& program, char32_t c);
/// The advance of `c` in `program`, in thousandths of the font size.
float glyphAdvance(const std::string& program, char32_t c);
/// The bytes of DejaVu Sans from the system's fonts ("" when it is not installed).
std::string dejaVuSans();

/// Adds a page whose one line reads `prefix` (Helvetica) and then "محمد", the Arabic drawn as
/// PDFs draw it: presentation forms, left to right on the page, in `font` (DejaVu Sans) with a
/// ToUnicode map.
void addArabicLine(PdfBuilder& pdf, const std::string& font, const std::string& prefix);

/// Ready-made files for tests that need a kind of document rather than particular content.
/// Each writes `path` and returns it.
std::string writeScannedPdf(const std::string& path); ///< one page holding only a picture
std::string writeLockedPdf(const std::string& path, const std::string& password); ///< AES-256
std::string writeBrokenPdf(const std::string& path); ///< a PDF cut after its header

/// A fresh empty folder under the system temporary folder, removed with the object.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

/// The folder of the shared corpus of real-world files (read-only).
std::string corpusPath(const std::string& relative);
/// Whether the shared corpus sits beside the checkout (a bare clone may lack it).
bool corpusAvailable();

/// Skips the running test when `path` lies in the corpus and the corpus is absent.
#define SKIP_WITHOUT_CORPUS_FILE(path)                                                             \
    do {                                                                                           \
        if (std::string(path).rfind(VELDAR_CORPUS_DIR, 0) == 0 &&                                  \
            !::veldar::test::corpusAvailable())                                                    \
            GTEST_SKIP() << "no corpus";                                                           \
    } while (0)
/// Reads a whole file ("" when missing).
std::string readFile(const std::string& path);

} // namespace veldar::test
