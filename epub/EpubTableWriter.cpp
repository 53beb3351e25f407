#include "epub/EpubTableWriter.h"

#include "epub/CEpubDocInfo.h"
#include "epub/EpubFormat.h"
#include "epub/EpubRunStyle.h"
#include "office/xml/CBrXmlElement.h"

#include <algorithm>
#include <numeric>

namespace veldar {

namespace {

constexpr uint32_t kAlphaBits = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFu;

int sumOf(const std::vector<int>& sizes, int first, int last)
{
    return std::accumulate(sizes.begin() + first, sizes.begin() + last + 1, 0);
}

std::string edgeStyle(const char* side, const CEpubEdge& edge)
{
    return edge ? std::string("border-") + side + ":1px solid #" + hexColor(*edge) + ";" : "";
}

std::string alignmentStyle(const CEpubCell& cell)
{
    switch (cell.hAlign) {
    case 1: {
        std::string style = "text-align:left;";
        if (cell.indent > 0) style += "padding:0em 0em 0em " + emLength(cell.indent) + ";";
        return style;
    }
    case 2:
        return "text-align:center;";
    case 3: {
        std::string style = "text-align:right;";
        if (cell.indent > 0) style += "padding:0em " + emLength(cell.indent) + " 0em 0em;";
        return style;
    }
    default:
        return "";
    }
}

const char* verticalAlign(int vAlign)
{
    switch (vAlign) {
    case 1:
        return "vertical-align:middle;";
    case 2:
        return "vertical-align:bottom;";
    default:
        return "vertical-align:top;";
    }
}

std::string cellStyle(const CEpubTable& table, const CEpubCell& cell)
{
    std::string style = "width:" + emLength(sumOf(table.colWidths, cell.col, cell.lastCol)) +
                        "; height:" + emLength(sumOf(table.rowHeights, cell.row, cell.lastRow)) +
                        ";";
    style += edgeStyle("top", cell.top) + edgeStyle("left", cell.left) +
             edgeStyle("bottom", cell.bottom) + edgeStyle("right", cell.right);
    if ((cell.fill & kAlphaBits) != 0 && (cell.fill & kWhite) != kWhite)
        style += "background-color:#" + hexColor(cell.fill) + ";";
    return style + alignmentStyle(cell);
}

void writeCell(CBrXmlElement& tr, const CEpubTable& table, const CEpubCell& cell,
               const std::vector<bool>& rowWritten, const CEpubDocInfo& book)
{
    CBrXmlElement* td = tr.AddChild("td");
    if (cell.lastCol > cell.col) td->Att("colspan", cell.lastCol - cell.col + 1);
    const int rowSpan = static_cast<int>(
        std::count(rowWritten.begin() + cell.row, rowWritten.begin() + cell.lastRow + 1, true));
    if (rowSpan > 1) td->Att("rowspan", rowSpan);
    td->Att("style", cellStyle(table, cell));
    CBrXmlElement* last = nullptr;
    for (const CEpubCellRun& run : cell.runs) {
        // A cell's rows of text stay rows: a line feed alone would read as a blank.
        if (run.startsRow) td->AddLeaf("br");
        last =
            td->AddChild("span")
                ->Att("style", runStyle(epubTextAttr(book, run.attr)) + verticalAlign(cell.vAlign))
                ->SetText(QStringView(run.text));
    }
    // A space at the end of a cell shows nothing (a line's last space is dropped) but keeps
    // the cell's words apart from the next cell's when the page is read as text.
    if (last) last->AppendText(u" ");
}

} // namespace

void writeEpubTable(CBrXmlElement& parent, const CEpubTable& table, const CEpubDocInfo& book)
{
    const int rows = table.rowCount(), cols = table.colCount();
    if (rows == 0 || cols == 0) return; // a table needs a row and a cell to be valid XHTML
    // Which cell starts at each grid position, and which positions another cell covers.
    std::vector<int> startAt(static_cast<size_t>(rows) * cols, -1);
    std::vector<bool> covered(startAt.size(), false);
    for (size_t i = 0; i < table.cells.size(); ++i) {
        const CEpubCell& cell = table.cells[i];
        if (cell.row < 0 || cell.col < 0 || cell.lastRow >= rows || cell.lastCol >= cols)
            throw EpubBrokenPage();
        startAt[static_cast<size_t>(cell.row) * cols + cell.col] = static_cast<int>(i);
        for (int r = cell.row; r <= cell.lastRow; ++r)
            for (int c = cell.col; c <= cell.lastCol; ++c)
                if (r != cell.row || c != cell.col)
                    covered[static_cast<size_t>(r) * cols + c] = true;
    }

    // A row that merged cells cover completely would be an empty tr, which XHTML forbids: it
    // is left out and the spans over it shrink by one (their heights still include it).
    std::vector<bool> rowWritten(static_cast<size_t>(rows), false);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (!covered[static_cast<size_t>(r) * cols + c])
                rowWritten[static_cast<size_t>(r)] = true;

    std::string style = "width:" + emLength(sumOf(table.colWidths, 0, cols - 1)) + ";";
    if (table.left > 0) style += "margin-left:" + emLength(table.left);
    CBrXmlElement* htmlTable = parent.AddChild("div")->AddChild("table");
    htmlTable->Att("border", "0")
        ->Att("cellpadding", "0")
        ->Att("cellspacing", "0")
        ->Att("style", style);
    for (int r = 0; r < rows; ++r) {
        if (!rowWritten[static_cast<size_t>(r)]) continue;
        CBrXmlElement* tr = htmlTable->AddChild("tr");
        for (int c = 0; c < cols; ++c) {
            const size_t at = static_cast<size_t>(r) * cols + c;
            if (startAt[at] >= 0)
                writeCell(*tr, table, table.cells[static_cast<size_t>(startAt[at])], rowWritten,
                          book);
            else if (!covered[at])
                tr->AddChild("td");
        }
    }
}

} // namespace veldar
