/*
 * Turns a CTableInfo into a fixed-layout Word table. The column widths form the grid, a row gets
 * an exact height when it has one, and each cell gets its width, merge markers, borders, fill,
 * alignment and a single paragraph of runs. Cells reach their style, border, fill, font and text
 * through indexes into the table's shared lists. An out-of-range style, border or font index falls
 * back to entry 0, so those lists must not be empty. A merged range becomes one w:tc spanning its
 * columns, written again on every row it covers.
 */
#include "office/docx/DocxTableWriter.h"

#include "common/Units.h"

#include "layoutmodel/CTableInfo.h"
#include "office/docx/DocxStyles.h"
#include "office/xml/CBrXmlElement.h"

#include <QStringView>

#include <numeric>

namespace veldar {

namespace {

// Colours are masked to their low 24 bits with this value, and a fill that equals it after masking
// is not written.
constexpr uint32_t kWhite = 0xFFFFFF;
// Border width of every ruled edge, eighths of a point.
constexpr int kEdgeSize = 4;
// Negative right indent that keeps indented text from wrapping in a narrow cell.
constexpr int kIndentedRightMargin = -100; // twips
// Paragraph-mark size of an empty cell, half-points: 1-point text keeps the row exact.
constexpr int kEmptyCellTextSize = 2;
using units::kTwipsPerPoint;

QStringView view(const std::u16string& text)
{
    // The view borrows the string's UTF-16 buffer and does not copy it, so it is valid only while
    // `text` lives.
    return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}

void writeFontProperties(CBrXmlElement* rPr, const CFontInfo& font)
{
    rPr->AddLeaf("w:rFonts")
        ->Att("w:ascii", font.fontName)
        ->Att("w:hAnsi", font.fontName)
        ->Att("w:cs", font.fontName);
    if (font.bold) rPr->AddLeaf("w:b");
    if (font.italic) rPr->AddLeaf("w:i");
}

// A cell string keeps the line structure of the cell as line feeds; Word wants breaks.
void writeRunText(CBrXmlElement* run, const std::u16string& text)
{
    size_t start = 0;
    while (true) {
        // Example: "ab\n c" gives w:t "ab", then w:br, then w:t " c", which is marked preserve for
        // its leading space. A trailing line feed leaves a final empty w:t, which is also marked
        // preserve.
        const size_t end = text.find(u'\n', start);
        // When end is npos, end - start still exceeds the remaining length, so substr takes the
        // rest of the string.
        const std::u16string piece = text.substr(start, end - start);
        CBrXmlElement* t = run->AddChild("w:t");
        if (piece.empty() || piece.front() == u' ' || piece.back() == u' ')
            t->Att("xml:space", "preserve");
        t->SetText(view(piece));
        if (end == std::u16string::npos) return;
        run->AddLeaf("w:br");
        start = end + 1;
    }
}

void writeCellRun(CBrXmlElement* p, const CFontInfo& font, const std::u16string& text)
{
    CBrXmlElement* run = p->AddChild("w:r");
    CBrXmlElement* rPr = run->AddChild("w:rPr");
    writeFontProperties(rPr, font);
    const uint32_t color = redFirst(font.color);
    // A colour that is zero after redFirst is not written, but the size is written for every run.
    if (color != 0) rPr->AddLeaf("w:color")->AttColor("w:val", color);
    rPr->AddLeaf("w:sz")->Att("w:val", halfPoints(font.size));
    if (font.underline) rPr->AddLeaf("w:u")->Att("w:val", "single");
    writeRunText(run, text);
}

const char* cellJustification(int hAlign)
{
    switch (hAlign) {
    case HAlignLeft:
        return "left";
    case HAlignCenter:
        return "center";
    case HAlignRight:
        return "right";
    default:
        // Any other alignment returns null, so the caller writes no w:jc at all.
        return nullptr;
    }
}

void writeEdge(CBrXmlElement* borders, const char* name, int style, int32_t color)
{
    // Every style other than none is drawn as a single line of kEdgeSize, and the colour's high
    // byte is masked off.
    if (style == BorderNone) return;
    borders->AddLeaf(name)
        ->Att("w:val", "single")
        ->Att("w:sz", kEdgeSize)
        ->Att("w:space", 0)
        ->AttColor("w:color", static_cast<uint32_t>(color) & kWhite);
}

} // namespace

const CCellStyle& DocxTableWriter::styleAt(int row, int col) const
{
    const int index = table_.cell(row, col).styleIdx;
    const auto& styles = table_.cellStyles;
    // A style index outside cellStyles falls back to the first style.
    return index >= 0 && index < static_cast<int>(styles.size()) ? styles[index] : styles[0];
}

void DocxTableWriter::write(CBrXmlElement* parent) const
{
    CBrXmlElement* tbl = parent->AddChild("w:tbl");
    writeTableProperties(tbl);
    CBrXmlElement* grid = tbl->AddChild("w:tblGrid");
    // These grid widths also add up to the table's w:tblW, which keeps the grid and the table
    // width in agreement.
    for (const CColInfo& col : table_.cols)
        grid->AddLeaf("w:gridCol")->Att("w:w", col.width);

    for (int row = 0; row < table_.rowCount(); ++row) {
        CBrXmlElement* tr = tbl->AddChild("w:tr");
        const int height = table_.rows[row].height;
        CBrXmlElement* trHeight =
            tr->AddChild("w:trPr")->AddLeaf("w:trHeight")->Att("w:val", height);
        // A zero height still writes w:trHeight, but with no hRule, so the reader's default rule
        // applies.
        if (height != 0) trHeight->Att("w:hRule", "exact");
        for (int col = 0; col < table_.colCount(); ++col) {
            // Example: a range over columns 1-3 and rows 0-1 writes one w:tc at column 1 on both
            // rows and skips columns 2 and 3 there.
            const tagCellRange* merge = table_.mergeAt(row, col);
            if (merge && col > merge->firstCol) continue; // covered by the merged cell to its left
            writeCell(tr, row, col, merge);
        }
    }
}

// Children follow the order of the table-properties schema, which Word checks.
void DocxTableWriter::writeTableProperties(CBrXmlElement* tbl) const
{
    CBrXmlElement* tblPr = tbl->AddChild("w:tblPr");
    tblPr->AddLeaf("w:tblStyle")->Att("w:val", "TableGrid");
    const int width = std::accumulate(table_.cols.begin(), table_.cols.end(), 0,
                                      [](int sum, const CColInfo& c) { return sum + c.width; });
    tblPr->AddLeaf("w:tblW")->Att("w:w", width)->Att("w:type", "dxa");
    // Only a positive left offset is written as the table's indent.
    if (table_.left > 0) tblPr->AddLeaf("w:tblInd")->Att("w:w", table_.left)->Att("w:type", "dxa");
    CBrXmlElement* borders = tblPr->AddChild("w:tblBorders");
    // Every table-level border is off, so visible lines come only from each cell's w:tcBorders.
    for (const char* edge : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
        borders->AddLeaf(edge)
            ->Att("w:val", "none")
            ->Att("w:sz", "0")
            ->Att("w:space", "0")
            ->Att("w:color", "auto");
    tblPr->AddLeaf("w:tblLayout")->Att("w:type", "fixed");
    // The cells are measured without padding. Word takes that from the default table style,
    // but readers that find no style "TableGrid" pad the cells with their own margins, and
    // the measured text then wraps inside its cell.
    CBrXmlElement* margins = tblPr->AddChild("w:tblCellMar");
    for (const char* edge : {"w:top", "w:left", "w:bottom", "w:right"})
        margins->AddLeaf(edge)->Att("w:w", 0)->Att("w:type", "dxa");
    tblPr->AddLeaf("w:tblLook")->Att("w:val", "04A0");
}

void DocxTableWriter::writeCell(CBrXmlElement* tr, int row, int col,
                                const tagCellRange* merge) const
{
    // A range reaching past the last column is clamped, so the gridSpan never runs beyond the
    // grid.
    const int lastCol = merge ? std::min(merge->lastCol, table_.colCount() - 1) : col;
    CBrXmlElement* tc = tr->AddChild("w:tc");
    writeCellProperties(tc, row, col, lastCol, merge);
    // On rows below the first row of a range, style and text come from that row's cell at the
    // range's first column.
    writeCellParagraph(tc, styleAt(row, col), table_.cell(row, col).sharedStringIdx);
}

// Children follow the order of the cell-properties schema, which Word checks.
void DocxTableWriter::writeCellProperties(CBrXmlElement* tc, int row, int col, int lastCol,
                                          const tagCellRange* merge) const
{
    CBrXmlElement* tcPr = tc->AddChild("w:tcPr");
    int width = 0;
    // The width sums every spanned column: columns of 1000, 1200 and 800 give w:tcW 3000.
    for (int c = col; c <= lastCol; ++c)
        width += table_.cols[c].width;
    tcPr->AddLeaf("w:tcW")->Att("w:w", width)->Att("w:type", "dxa");
    if (lastCol > col) tcPr->AddLeaf("w:gridSpan")->Att("w:val", lastCol - col + 1);
    // Only ranges spanning more than one row get w:vMerge. It is restart on the first row and a
    // bare element, which continues the merge, on each row below.
    if (merge && merge->lastRow > merge->firstRow) {
        CBrXmlElement* vMerge = tcPr->AddLeaf("w:vMerge");
        if (row == merge->firstRow) vMerge->Att("w:val", "restart");
    }
    writeCellBorders(tcPr, row, col, lastCol);

    const CCellStyle& style = styleAt(row, col);
    const auto& fills = table_.fills;
    // Fill index 0 is never written. A fill also needs a pattern and a colour other than white.
    if (style.fillIdx > 0 && style.fillIdx < static_cast<int>(fills.size())) {
        const CFillInfo& fill = fills[style.fillIdx];
        const uint32_t color = static_cast<uint32_t>(fill.color) & kWhite;
        if (fill.pattern != PatternNone && color != kWhite)
            tcPr->AddLeaf("w:shd")
                ->Att("w:val", "clear")
                ->Att("w:color", "auto")
                ->AttColor("w:fill", color);
    }
    // Top is left as the default. Any value other than top and bottom is written as center.
    if (style.vAlign != VAlignTop)
        tcPr->AddLeaf("w:vAlign")->Att("w:val", style.vAlign == VAlignBottom ? "bottom" : "center");
}

void DocxTableWriter::writeCellBorders(CBrXmlElement* tcPr, int row, int col, int lastCol) const
{
    const auto& borders = table_.borders;
    auto edgesAt = [&](int c) -> const CBorderInfo& {
        const int index = styleAt(row, c).borderIdx;
        return index >= 0 && index < static_cast<int>(borders.size()) ? borders[index] : borders[0];
    };
    // Top, left and bottom come from the first column's border and right from the last column's,
    // so a merged cell shows the outer edges of its range. An out-of-range border index uses
    // borders[0].
    const CBorderInfo& first = edgesAt(col);
    const CBorderInfo& last = edgesAt(lastCol);
    // When all four chosen edges are none, no w:tcBorders is written.
    if (first.topStyle == BorderNone && first.leftStyle == BorderNone &&
        first.bottomStyle == BorderNone && last.rightStyle == BorderNone)
        return;
    CBrXmlElement* tcBorders = tcPr->AddChild("w:tcBorders");
    writeEdge(tcBorders, "w:top", first.topStyle, first.topColor);
    writeEdge(tcBorders, "w:left", first.leftStyle, first.leftColor);
    writeEdge(tcBorders, "w:bottom", first.bottomStyle, first.bottomColor);
    writeEdge(tcBorders, "w:right", last.rightStyle, last.rightColor);
}

// Children follow the order of the paragraph-properties schema, which Word checks.
void DocxTableWriter::writeCellParagraph(CBrXmlElement* tc, const CCellStyle& style,
                                         int stringIdx) const
{
    const auto& strings = table_.sharedStrings;
    // An out-of-range string index makes the cell empty, so only its paragraph mark is written.
    const CSharedString* text = stringIdx >= 0 && stringIdx < static_cast<int>(strings.size())
                                    ? &strings[stringIdx]
                                    : nullptr;
    CBrXmlElement* p = tc->AddChild("w:p");
    CBrXmlElement* pPr = p->AddChild("w:pPr");
    if (style.extra != 0 || style.spaceBefore != 0 || style.spaceAfter != 0) {
        CBrXmlElement* spacing = pPr->AddLeaf("w:spacing");
        if (style.spaceBefore != 0) spacing->Att("w:before", style.spaceBefore);
        if (style.spaceAfter != 0) spacing->Att("w:after", style.spaceAfter);
        // An exact rule makes extra the line height; it is taken as points and converted to twips
        // by kTwipsPerPoint.
        if (style.extra != 0)
            spacing->Att("w:line", style.extra * kTwipsPerPoint)->Att("w:lineRule", "exact");
    }
    // The indent applies only to left- or right-aligned cells and is rounded to the nearest whole
    // unit. Left-aligned cells also get the negative right margin.
    if (style.indent != 0 && (style.hAlign == HAlignLeft || style.hAlign == HAlignRight)) {
        const int indent = static_cast<int>(style.indent * kCellIndentTwipsPerPoint + 0.5);
        CBrXmlElement* ind = pPr->AddLeaf("w:ind");
        if (style.hAlign == HAlignLeft)
            ind->Att("w:left", indent)->Att("w:right", kIndentedRightMargin);
        else
            ind->Att("w:right", indent);
    }
    if (const char* jc = cellJustification(style.hAlign)) pPr->AddLeaf("w:jc")->Att("w:val", jc);
    // The paragraph mark carries the cell's font, with a fallback to fonts[0]. An empty cell also
    // gets the tiny mark size.
    CBrXmlElement* markProperties = pPr->AddChild("w:rPr");
    const auto& fonts = table_.fonts;
    writeFontProperties(markProperties,
                        style.fontIdx >= 0 && style.fontIdx < static_cast<int>(fonts.size())
                            ? fonts[style.fontIdx]
                            : fonts[0]);
    if (!text) markProperties->AddLeaf("w:sz")->Att("w:val", kEmptyCellTextSize);

    // Runs and texts are paired by position, and only as many pairs as the shorter list holds are
    // written.
    if (text)
        for (size_t i = 0; i < text->runs.size() && i < text->texts.size(); ++i)
            writeCellRun(p, text->runs[i], text->texts[i]);
}

} // namespace veldar
