#pragma once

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
    explicit DocxTableWriter(const CTableInfo& table) : table_(table) {}

    void write(CBrXmlElement* parent) const;

private:
    void writeTableProperties(CBrXmlElement* tbl) const;
    void writeCell(CBrXmlElement* tr, int row, int col, const tagCellRange* merge) const;
    void writeCellProperties(CBrXmlElement* tc, int row, int col, int lastCol,
                             const tagCellRange* merge) const;
    void writeCellBorders(CBrXmlElement* tcPr, int row, int col, int lastCol) const;
    void writeCellParagraph(CBrXmlElement* tc, const CCellStyle& style, int stringIdx) const;
    const CCellStyle& styleAt(int row, int col) const;

    const CTableInfo& table_;
};

/// Cell indents are given in points and written in twips with this factor.
inline constexpr double kCellIndentTwipsPerPoint = 20.084034;

} // namespace veldar
