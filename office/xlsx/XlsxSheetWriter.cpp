/*
 * Streams one worksheet part from a CSheet. write builds the head on an in-memory tree, then
 * appends rows under sheetData and flushes them every 64 rows, so rows already written are dropped
 * from memory. After the last row it flushes and closes sheetData, adds the tail and lets finish
 * write it along with the closing tags. The order matters: the head must be in the tree before the
 * first flush writes the path's start tags and the siblings before sheetData, and the tail may
 * only be added once sheetData is closed.
 */
#include "office/xlsx/XlsxSheetWriter.h"

#include "office/package/COOXPackage.h"
#include "office/xlsx/CSheet.h"
#include "office/xlsx/XlsxValues.h"
#include "office/xml/CBrXmlDocument.h"
#include "office/xml/XmlNamespaces.h"

#include <algorithm>

namespace veldar {

namespace {

constexpr double kTwipsPerPoint = 20.0;
constexpr double kTwipsPerPixel96 = 15.0; // a screen pixel at 96 dpi
// Column widths count characters of the default font: 8 eighths of a pixel per unit,
// 16/256 of padding, 14.57/12 from the default font's digit to the pixels it takes.
constexpr double kEighth = 0.125;
constexpr double kWidthUnits = 256.0;
constexpr double kWidthPadding = 16.0;
constexpr double kDigitScale = 14.57 / 12.0;
// The last row and column a sheet can address, 0-based.
constexpr int kLastRow = 1048575;
constexpr int kLastColumn = 16383;
// Rows written between two flushes of the part.
constexpr int kRowsPerFlush = 64;

// Only the end of a range is clamped to the sheet's limits: a last row of 2000000 and a last
// column of 20000 become row 1048576 and column XFD.
std::string rangeReference(int firstRow, int firstCol, int lastRow, int lastCol)
{
    return xlsxCellReference(firstRow, firstCol) + ":" +
           xlsxCellReference(std::min(lastRow, kLastRow), std::min(lastCol, kLastColumn));
}

} // namespace

XlsxSheetWriter::XlsxSheetWriter(const CSheet& sheet, bool selected,
                                 std::function<bool()> cancelled)
    : sheet_(sheet), selected_(selected), cancelled_(std::move(cancelled))
{
}

int XlsxSheetWriter::columnWidth(int twips)
{
    // Rounds to whole pixels first. Example: 1440 twips gives 96 pixels; (96 × 0.125 × 256 − 16) /
    // 256 = 11.9375; × 14.57/12 ≈ 14.49, which rounds to 14.
    const double pixels = static_cast<int>(twips / kTwipsPerPixel96 + 0.5);
    return static_cast<int>(
        ((pixels * kEighth * kWidthUnits - kWidthPadding) / kWidthUnits) * kDigitScale + 0.5);
}

void XlsxSheetWriter::addHead(CBrXmlElement* root) const
{
    CBrXmlElement* view = root->AddChild("sheetViews")->AddChild("sheetView");
    if (selected_) view->Att("tabSelected", "1");
    view->Att("workbookViewId", "0");
    view->AddLeaf("selection")->Att("activeCell", "A1")->Att("sqref", "A1");

    CBrXmlElement* format = root->AddLeaf("sheetFormatPr");
    if (!sheet_.hasCustomWidths()) format->Att("defaultColWidth", "0");
    format->Att("defaultRowHeight", xlsxFixed(CRowInfo::kDefaultHeight / kTwipsPerPoint));
    addColumns(root);
}

void XlsxSheetWriter::addColumns(CBrXmlElement* root) const
{
    // Matches the defaultColWidth of 0 that addHead writes when no column has a custom width.
    if (!sheet_.hasCustomWidths()) return;
    CBrXmlElement* cols = root->AddChild("cols");
    for (int c = 0; c < sheet_.colCount(); ++c)
        cols->AddLeaf("col")
            ->Att("min", c + 1)
            ->Att("max", c + 1)
            ->Att("width", columnWidth(sheet_.cols[c].width))
            ->Att("customWidth", "1");
}

void XlsxSheetWriter::addRow(CBrXmlElement* sheetData, int row) const
{
    const CRowInfo& info = sheet_.rows[row];
    CBrXmlElement* element = sheetData->AddChild("row")->Att("r", row + 1);
    // spans gives readers the column range of the row, e.g. "1:5" for five columns; it is left out
    // when the sheet has no columns.
    if (sheet_.colCount() > 0) element->Att("spans", "1:" + std::to_string(sheet_.colCount()));
    // Heights are kept in twips and written in points: 300 twips gives ht "15.000000".
    if (info.height != CRowInfo::kDefaultHeight)
        element->Att("ht", xlsxFixed(info.height / kTwipsPerPoint))->Att("customHeight", "1");
    // A row without content is still written, for its position and height, but with no cells.
    if (!info.hasContent) return;
    for (int col = 0; col < sheet_.colCount(); ++col) {
        const CCell& cell = sheet_.cell(row, col);
        // Style 0 is the default format, so a cell with no other style, no string and no number is
        // left out.
        if (cell.styleIdx <= 0 && cell.sharedStringIdx < 0 && !cell.number) continue;
        CBrXmlElement* c = element->AddChild("c")->Att("r", xlsxCellReference(row, col));
        if (cell.styleIdx > 0) c->Att("s", cell.styleIdx);
        // A shared string wins over a number when a cell has both.
        if (cell.sharedStringIdx >= 0) {
            c->Att("t", "s");
            c->AddChild("v")->SetText(static_cast<long long>(cell.sharedStringIdx));
        } else if (cell.number) {
            c->AddChild("v")->SetText(xlsxNumber(*cell.number).c_str());
        }
    }
}

void XlsxSheetWriter::addTail(CBrXmlElement* root) const
{
    if (!sheet_.merges.empty()) {
        CBrXmlElement* merges = root->AddChild("mergeCells")
                                    ->Att("count", static_cast<long long>(sheet_.merges.size()));
        for (const tagCellRange& m : sheet_.merges)
            merges->AddLeaf("mergeCell")
                ->Att("ref", rangeReference(m.firstRow, m.firstCol, m.lastRow, m.lastCol));
    }
    root->AddLeaf("phoneticPr")->Att("fontId", "1")->Att("type", "noConversion");
    CBrXmlElement* margins = root->AddLeaf("pageMargins");
    for (const char* side : {"left", "right", "top", "bottom", "header", "footer"})
        margins->Att(side, "0");
    // The picture is referred to as rId1, so the sheet's relationships must give it that id.
    if (sheet_.picture >= 0) root->AddLeaf("picture")->Att("r:id", "rId1");
}

bool XlsxSheetWriter::write(COOXPackage& package, const std::string& partName)
{
    QIODevice* stream = package.AddPart(partName, false);
    if (!stream) return false;
    CBrXmlDocument doc(stream);
    CBrXmlElement* root = doc.CreateRoot("worksheet")
                              ->AddNamespace("xmlns", NsSpreadsheetMain)
                              ->AddNamespace("xmlns:r");
    addHead(root);
    CBrXmlElement* sheetData = root->AddChild("sheetData");
    for (int row = 0; row < sheet_.rowCount(); ++row) {
        if (cancelled_()) return false;
        addRow(sheetData, row);
        // Flushes after rows 64, 128 and so on, writing the finished rows and erasing them from
        // the tree.
        if ((row + 1) % kRowsPerFlush == 0 && !doc.flush(sheetData)) return false;
    }
    if (!doc.flush(sheetData, true)) return false;
    addTail(root);
    return doc.finish();
}

} // namespace veldar
