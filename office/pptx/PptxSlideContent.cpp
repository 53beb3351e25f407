#include "office/pptx/PptxSlideContent.h"

#include "office/model/COOXDocument.h"
#include "office/model/CTableInfo.h"
#include "office/model/OfficeUnits.h"
#include "office/pptx/PptxFixedParts.h"

#include <algorithm>

namespace veldar {

namespace {

constexpr int kMaxEmptyMarkSize = 1800; // hundredths of a point
constexpr int kEmptyCellMarkSize = 100; // an empty cell's mark must not make its row taller
constexpr uint32_t kWhite = 0xFFFFFF;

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
    const CCellStyle& style = at(table.cellStyles, content.styleIdx)
                                  ? table.cellStyles[content.styleIdx]
                                  : table.cellStyles.front();
    cell.anchor = cellAnchor(style.vAlign);
    const long long indent = 1LL * style.indent * kEmuPerPoint;
    if (style.hAlign == HAlignLeft) cell.marL = indent;
    if (style.hAlign == HAlignRight) cell.marR = indent;
    if (const CBorderInfo* b = at(table.borders, style.borderIdx)) {
        cell.left = edge(b->leftColor, b->leftStyle);
        cell.right = edge(b->rightColor, b->rightStyle);
        cell.top = edge(b->topColor, b->topStyle);
        cell.bottom = edge(b->bottomColor, b->bottomStyle);
    }
    const CFillInfo* fill = style.fillIdx > 0 ? at(table.fills, style.fillIdx) : nullptr;
    if (fill && fill->pattern != PatternNone && (fill->color & kWhite) != kWhite)
        cell.fill = static_cast<uint32_t>(fill->color) & kWhite;
    cell.body.paragraphs.push_back(cellParagraph(table, style, content.sharedStringIdx));
    return cell;
}

} // namespace

CBrDMLParagraph slideParagraph(const CLineInfo& line, const COOXDocument& document)
{
    CBrDMLParagraph p;
    const CParaAtt* att = at(document.paraAtts, line.paraAtt);
    if (att) p.pro = CBrDMLParagraphPro::fromParaAtt(*att);
    for (size_t i = 0; i < line.texts.size() && i < line.textAttrIdx.size(); ++i) {
        CBrDMLTextRun run;
        if (const CTextAttrInfo* attr = at(document.textAttrs, line.textAttrIdx[i]))
            run.pro = CBrDMLTextRunPro::fromTextAttr(*attr);
        run.text = line.texts[i];
        p.runs.push_back(std::move(run));
    }
    p.end = p.runs.empty() ? emptyMark(att) : p.runs.back().pro;
    return p;
}

CBrDMLTable slideTable(const CTableInfo& table)
{
    CBrDMLTable result;
    result.styleId = kPptxTableStyle;
    for (const CColInfo& col : table.cols)
        result.columns.push_back(twipsToEmu(col.width));
    for (int row = 0; row < table.rowCount(); ++row) {
        CBrDMLTableRow tr;
        tr.height = twipsToEmu(table.rows[row].height);
        for (int col = 0; col < table.colCount(); ++col)
            tr.cells.push_back(slideCell(table, row, col));
        result.rows.push_back(std::move(tr));
    }
    return result;
}

} // namespace veldar
