#pragma once

#include <functional>

namespace veldar {

class CBrXmlElement;
struct CTableInfo;
struct CCellStyle;
struct tagCellRange;

/// Writes one table of the layout model as a Word table: fixed column grid, exact row
/// heights, merged cells (gridSpan across, vMerge down), cell borders, shading and the
/// cell's rich text.
class DocxTableWriter
{
public:
    /// `firstParagraph` is called with the first cell's paragraph once its properties are
    /// written (the page's floating objects may be anchored there).
    DocxTableWriter(const CTableInfo& table, std::function<void(CBrXmlElement*)> firstParagraph);

    void write(CBrXmlElement* parent);

private:
    void writeTableProperties(CBrXmlElement* tbl) const;
    void writeCell(CBrXmlElement* tr, int row, int col, const tagCellRange* merge);
    void writeCellProperties(CBrXmlElement* tc, int row, int col, int lastCol,
                             const tagCellRange* merge) const;
    void writeCellBorders(CBrXmlElement* tcPr, int row, int col, int lastCol) const;
    void writeCellParagraph(CBrXmlElement* tc, const CCellStyle& style, int stringIdx);
    const CCellStyle& styleAt(int row, int col) const;

    const CTableInfo& table_;
    std::function<void(CBrXmlElement*)> firstParagraph_;
};

/// Cell indents are given in points and written in twips with this factor.
inline constexpr double kCellIndentTwipsPerPoint = 20.084034;

} // namespace veldar
