#include "office/pptx/PptxSlideContent.h"

#include "common/Units.h"
#include "layoutmodel/COOXDocument.h"
#include "layoutmodel/CTableInfo.h"
#include "layoutmodel/flow/TextFlowBuilder.h"
#include "office/pptx/PptxFixedParts.h"

#include <algorithm>

namespace veldar {

namespace {

constexpr int kMaxEmptyMarkSize = 1800; // hundredths of a point
constexpr int kEmptyCellMarkSize = 100; // an empty cell's mark must not make its row taller
constexpr uint32_t kWhite = 0xFFFFFF;

bool isTabPiece(const std::u16string& piece)
{
    return piece.find(u'\t') != std::u16string::npos;
}

template <class T> const T* at(const std::vector<T>& table, int index);

// A gap narrower than half an em of the text after it is the space between two words that the
// PDF set apart (even a justified line rarely stretches a space further): a space keeps the
// words together, as a placed part would not. Wider gaps are gutters and columns.
constexpr double kWordGapEms = 0.5;

bool isWordGap(const CLineInfo& line, size_t tabPiece, const COOXDocument& document)
{
    const CTextAttrInfo* next = at(document.textAttrs, line.textAttrIdx[tabPiece + 1]);
    const double gap = line.texts[tabPiece].size() * kPointsPerTab;
    return next && gap < next->size * kWordGapEms;
}

template <class T> const T* at(const std::vector<T>& table, int index)
{
    return index >= 0 && index < static_cast<int>(table.size()) ? &table[index] : nullptr;
}

// The mark of a paragraph without text is no taller than its line: with exact line spacing
// some readers still make room for the mark's font.
CBrDMLTextRunPro emptyMark(const CParaAtt* att)
{
    CBrDMLTextRunPro end;
    end.size = kMaxEmptyMarkSize;
    if (att && att->lineRule != CParaAtt::LineSingle)
        end.size = std::clamp(static_cast<int>(att->lineHeight * 5), 100, kMaxEmptyMarkSize);
    return end;
}

const char* cellAlgn(int hAlign)
{
    switch (hAlign) {
    case HAlignCenter:
        return "ctr";
    case HAlignRight:
        return "r";
    default:
        return "l";
    }
}

const char* cellAnchor(int vAlign)
{
    switch (vAlign) {
    case VAlignTop:
        return "t";
    case VAlignBottom:
        return "b";
    default:
        return "ctr";
    }
}

const CCellStyle& styleAt(const CTableInfo& table, int row, int col)
{
    const int index = table.cell(row, col).styleIdx;
    return at(table.cellStyles, index) ? table.cellStyles[index] : table.cellStyles.front();
}

const CBorderInfo* edgesAt(const CTableInfo& table, int row, int col)
{
    return at(table.borders, styleAt(table, row, col).borderIdx);
}

CBrDMLTableLine edge(int32_t color, int32_t style)
{
    CBrDMLTableLine line;
    if (style == BorderNone) return line;
    line.color = static_cast<uint32_t>(color) & kWhite;
    line.width = style == BorderThin ? kThinEdgeWidth : kThickEdgeWidth;
    return line;
}

// The table style bolds the first row and bands the others: every property it would set is
// given explicitly, so that the cells look like the page.
CBrDMLParagraph cellParagraph(const CTableInfo& table, const CCellStyle& style, int stringIdx)
{
    CBrDMLParagraph p;
    p.pro.algn = cellAlgn(style.hAlign);
    CBrDMLTextRunPro end;
    end.size = kEmptyCellMarkSize;
    if (const CSharedString* text = at(table.sharedStrings, stringIdx)) {
        for (size_t i = 0; i < text->runs.size() && i < text->texts.size(); ++i) {
            CBrDMLTextRun run{CBrDMLTextRunPro::fromTextAttr(text->runs[i]), text->texts[i]};
            run.pro.bold = text->runs[i].bold != 0;
            run.pro.italic = text->runs[i].italic != 0;
            p.runs.push_back(std::move(run));
        }
        if (!p.runs.empty()) end = p.runs.front().pro;
    }
    p.end = end;
    return p;
}

CBrDMLTableCell slideCell(const CTableInfo& table, int row, int col)
{
    CBrDMLTableCell cell;
    if (const tagCellRange* merge = table.mergeAt(row, col)) {
        if (row == merge->firstRow && col == merge->firstCol) {
            cell.gridSpan = std::min(merge->lastCol, table.colCount() - 1) - col + 1;
            cell.rowSpan = std::min(merge->lastRow, table.rowCount() - 1) - row + 1;
        }
        cell.hMerge = col > merge->firstCol;
        cell.vMerge = row > merge->firstRow;
    }
    const CCell& content = table.cell(row, col);
    const CCellStyle& style = styleAt(table, row, col);
    cell.anchor = cellAnchor(style.vAlign);
    const long long indent = 1LL * style.indent * units::kEmuPerPoint;
    if (style.hAlign == HAlignLeft) cell.marL = indent;
    if (style.hAlign == HAlignRight) cell.marR = indent;
    if (const CBorderInfo* b = edgesAt(table, row, col)) {
        cell.left = edge(b->leftColor, b->leftStyle);
        cell.top = edge(b->topColor, b->topStyle);
    }
    // Readers draw a merged range with the edges of its first cell; the range keeps its right
    // and bottom edges on its last column and row.
    if (const CBorderInfo* b = edgesAt(table, row, col + cell.gridSpan - 1))
        cell.right = edge(b->rightColor, b->rightStyle);
    if (const CBorderInfo* b = edgesAt(table, row + cell.rowSpan - 1, col))
        cell.bottom = edge(b->bottomColor, b->bottomStyle);
    const CFillInfo* fill = style.fillIdx > 0 ? at(table.fills, style.fillIdx) : nullptr;
    if (fill && fill->pattern != PatternNone && (fill->color & kWhite) != kWhite)
        cell.fill = static_cast<uint32_t>(fill->color) & kWhite;
    cell.body.paragraphs.push_back(cellParagraph(table, style, content.sharedStringIdx));
    return cell;
}

} // namespace

SlideParagraph slideParagraph(const CLineInfo& line, const COOXDocument& document)
{
    SlideParagraph result;
    const CParaAtt* att = at(document.paraAtts, line.paraAtt);
    const CBrDMLParagraphPro pro =
        att ? CBrDMLParagraphPro::fromParaAtt(*att) : CBrDMLParagraphPro{};
    result.paragraph.pro = pro;
    CBrDMLParagraph* current = &result.paragraph;
    for (size_t i = 0; i < line.texts.size() && i < line.textAttrIdx.size(); ++i) {
        const std::u16string& text = line.texts[i];
        const int32_t next = line.leftOf(i + 1);
        if (isTabPiece(text) && next >= 0) {
            if (current->runs.empty()) {
                current->pro.marL = pro.marL.value_or(0) + units::twipsToEmu(next);
            } else if (isWordGap(line, i, document)) {
                std::u16string& before = current->runs.back().text;
                if (!before.empty() && before.back() != u' ') before += u' ';
            } else {
                result.placed.push_back({next, {}});
                current = &result.placed.back().paragraph;
                current->pro = pro;
                current->pro.marL = 0;
                current->pro.indent = 0;
            }
            continue;
        }
        CBrDMLTextRun run;
        if (const CTextAttrInfo* attr = at(document.textAttrs, line.textAttrIdx[i]))
            run.pro = CBrDMLTextRunPro::fromTextAttr(*attr);
        run.pro.spacing = line.spacingOf(i);
        run.text = text;
        current->runs.push_back(std::move(run));
    }
    result.paragraph.end =
        result.paragraph.runs.empty() ? emptyMark(att) : result.paragraph.runs.back().pro;
    for (SlideParagraph::Placed& placed : result.placed)
        placed.paragraph.end =
            placed.paragraph.runs.empty() ? emptyMark(att) : placed.paragraph.runs.back().pro;
    return result;
}

CBrDMLTable slideTable(const CTableInfo& table)
{
    CBrDMLTable result;
    result.styleId = kPptxTableStyle;
    for (const CColInfo& col : table.cols)
        result.columns.push_back(units::twipsToEmu(col.width));
    for (int row = 0; row < table.rowCount(); ++row) {
        CBrDMLTableRow tr;
        tr.height = units::twipsToEmu(table.rows[row].height);
        for (int col = 0; col < table.colCount(); ++col)
            tr.cells.push_back(slideCell(table, row, col));
        result.rows.push_back(std::move(tr));
    }
    return result;
}

} // namespace veldar
