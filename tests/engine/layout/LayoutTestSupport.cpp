/*
 * Builds PDF test pages from content-stream snippets and turns them into the objects the layout
 * tests examine. Draw's methods convert top-down point coordinates to PDF's bottom-up ones by
 * subtracting from pageHeight. Their strings are concatenated into one page's content, and
 * writePdf saves that content as a one-page PDF in a temporary directory. RecordedPage opens that
 * file, loads its first page and records it into a MarkedDisplayList, while probePage hands the
 * file to LayoutProbe instead. makeLine, makeLineOfSpans and makeCell build text lines and ruled
 * cells directly in pixel coordinates, with no PDF involved.
 */
#include "tests/engine/layout/LayoutTestSupport.h"

#include "tests/support/PdfBuilder.h"

#include <cstdio>

namespace veldar::test {

namespace {

// The four numbers go into a fixed 160-byte buffer, which snprintf truncates to fit; patterns with
// fewer conversions leave the trailing arguments unused, as text() does with its two zeros.
std::string format(const char* pattern, double a, double b, double c, double d)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern, a, b, c, d);
    return buf;
}

// The file is always named page.pdf inside `dir`, so a second call with the same directory
// overwrites the first page; the path is only valid while `dir` lives.
std::string writePdf(const TempDir& dir, const std::string& content, float width, float height)
{
    const std::string path = dir.file("page.pdf");
    PdfBuilder().page(content, width, height).save(path);
    return path;
}

} // namespace

// Sets the stroke colour (RG) and a 1-point width, moves to the first point and strokes to the
// second; with pageHeight 792, y0 = 100 becomes 692.
std::string Draw::line(float x0, float y0, float x1, float y1, const char* rgb) const
{
    return std::string(rgb) + " RG 1 w " +
           format("%.2f %.2f m %.2f %.2f l S\n", x0, pageHeight - y0, x1, pageHeight - y1);
}

// PDF's re wants the lower-left corner, which is the top-down bottom edge y + h: a box at y = 100
// with h = 50 on a 792-point page starts at 642.
std::string Draw::fill(float x, float y, float w, float h, const char* rgb) const
{
    return std::string(rgb) + " rg " +
           format("%.2f %.2f %.2f %.2f re f\n", x, pageHeight - y - h, w, h);
}

// Black fill (0 g), font resource /Helv at `size`, and Td puts the baseline start at (x,
// pageHeight - y).
std::string Draw::text(float x, float y, const std::string& s, float size) const
{
    return "0 g BT /Helv " + std::to_string(size) + " Tf " +
           format("%.2f %.2f Td", x, pageHeight - y, 0, 0) + " (" + s + ") Tj ET\n";
}

std::string Draw::grid(const std::vector<float>& xs, const std::vector<float>& ys, bool bars,
                       bool onePath) const
{
    // Each rule becomes a 1-point rectangle centred on its position, all in one path that a single
    // f fills at the end. Horizontal rules run from the first to the last x and vertical ones from
    // the first to the last y, so xs and ys must be non-empty and ascending.
    if (onePath) {
        std::string out = "0 0 0 rg\n";
        for (float y : ys)
            out += format("%.2f %.2f %.2f %.2f re\n", xs.front(), pageHeight - y - 0.5f,
                          xs.back() - xs.front(), 1);
        for (float x : xs)
            out += format("%.2f %.2f %.2f %.2f re\n", x - 0.5f, pageHeight - ys.back(), 1,
                          ys.back() - ys.front());
        return out + "f\n";
    }
    // Each rule is its own path here: a 1-point bar shifted half a point so it centres on the
    // position, or a stroked line.
    std::string out;
    for (float y : ys)
        out += bars ? fill(xs.front(), y - 0.5f, xs.back() - xs.front(), 1)
                    : line(xs.front(), y, xs.back(), y);
    for (float x : xs)
        out += bars ? fill(x - 0.5f, ys.front(), 1, ys.back() - ys.front())
                    : line(x, ys.front(), x, ys.back());
    return out;
}

RecordedPage::RecordedPage(const std::string& content, float width, float height)
{
    TempDir dir;
    bool encrypted = false;
    // The file is opened with an empty password; the encrypted flag it reports is not checked
    // afterwards.
    document_.open(context_.get(), QString::fromStdString(writePdf(dir, content, width, height)),
                   {}, encrypted);
    fz_context* ctx = context_.get();
    fz_document* doc = document_.get();
    // page keeps its null start value unless fz_load_page returns, so page_ is never left
    // indeterminate.
    fz_page* page = nullptr;
    muTry(ctx, [&] { page = fz_load_page(ctx, doc, 0); });
    page_ = page;
    // The list records page_ inside the constructor, so list() and marks() are usable as soon as
    // construction ends.
    list_ = std::make_unique<MarkedDisplayList>(ctx);
    list_->record(page_);
}

RecordedPage::~RecordedPage()
{
    // The display list goes first and the page next, both while context_ still exists; document_
    // and then context_ are destroyed afterwards as members.
    list_.reset();
    fz_drop_page(context_.get(), page_);
}

std::vector<int> RecordedPage::marks(ItemKind kind) const
{
    std::vector<int> out;
    // Items are walked in list order, which is the drawing order, so the marks come out in that
    // order.
    for (const DisplayItem& it : list_->items())
        if (it.kind == kind) out.push_back(it.mark);
    return out;
}

ProbedPage probePage(const std::string& content, float width, float height)
{
    // dir and its PDF exist only for this call; the probe reads page 1 and its result is returned
    // by value.
    TempDir dir;
    LayoutProbe probe(QString::fromStdString(writePdf(dir, content, width, height)));
    return probe.probe(1);
}

TextLine makeLine(const PixelRect& r, const std::u16string& text)
{
    TextLine line;
    TextSpan span;
    span.rect = r;
    span.text = text;
    span.fontName = "Helvetica";
    span.size = 10;
    // Each of the n characters gets an equal slice of r by integer division: r from 800 to 1200
    // with ten characters gives boxes 40 wide, the sixth starting at 1000. Empty text gives no
    // boxes.
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i)
        span.charBoxes.push_back(
            {r.left + r.width() * i / n, r.top, r.left + r.width() * (i + 1) / n, r.bottom});
    line.spans.push_back(span);
    line.rebound();
    return line;
}

TextLine makeLineOfSpans(const std::vector<PixelRect>& spans)
{
    TextLine line;
    for (const PixelRect& r : spans)
        line.spans.push_back(makeLine(r).spans.front());
    line.rebound();
    return line;
}

RuledCell makeCell(const PixelRect& r)
{
    // Only the edges are set; colours and widths keep RuledCell's defaults.
    RuledCell c;
    c.left = r.left;
    c.top = r.top;
    c.right = r.right;
    c.bottom = r.bottom;
    return c;
}

} // namespace veldar::test
