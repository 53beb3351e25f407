#pragma once

#include <functional>
#include <string>

namespace veldar {

class CBrXmlElement;
class COOXPackage;
struct CSheet;

/// Writes one worksheet part: view, sizes, the rows with their cells (streamed, so that a
/// long sheet is never held as a whole tree), merged ranges, zero page margins and the
/// background picture's reference.
class XlsxSheetWriter
{
public:
    /// `selected`: the sheet whose tab is active when the workbook opens. `cancelled` is
    /// asked before every row.
    XlsxSheetWriter(const CSheet& sheet, bool selected, std::function<bool()> cancelled);

    /// Adds the part `partName` to `package` (staged on disk). False when it cannot be
    /// written or the save was cancelled.
    bool write(COOXPackage& package, const std::string& partName);

    /// Width in characters of a column `twips` wide, as the sheet's "col" elements give it.
    static int columnWidth(int twips);

private:
    void addHead(CBrXmlElement* root) const;
    void addColumns(CBrXmlElement* root) const;
    void addRow(CBrXmlElement* sheetData, int row) const;
    void addTail(CBrXmlElement* root) const;

    const CSheet& sheet_;
    bool selected_;
    std::function<bool()> cancelled_;
};

} // namespace veldar
