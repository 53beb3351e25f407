#pragma once

#include "layoutmodel/COOXImage.h"
#include "layoutmodel/CTableInfo.h"
#include "office/xlsx/CSheet.h"

#include <QString>

#include <memory>
#include <vector>

namespace veldar {

class COOXMonitor;
class COOXPackage;

/// A SpreadsheetML workbook (.xlsx) being collected from the converted pages: its worksheets,
/// the page pictures shown behind them, and the workbook-wide font, fill, border, cell-style,
/// number-format and string tables (inherited, with their defaults and de-duplication).
///
/// Owns its sheets and pictures. Used on the conversion thread only.
class CXlsxWorkbook : public CCellStyleTables
{
public:
    /// `sheetCount` empty, unnamed sheets that will be written to `outputPath`.
    CXlsxWorkbook(QString outputPath, int sheetCount);

    /// Appends a page picture and returns its index. The picture is stored as media
    /// "image" + (index + 1).
    int AddImage(std::unique_ptr<COOXImage> image);
    /// Formats a range of sheet `sheetIndex` (see veldar::SetCellRange). Nothing for a sheet
    /// that does not exist.
    void SetCellRange(int sheetIndex, int firstRow, int firstCol, int lastRow, int lastCol,
                      const CCellFormat& format);

    /// Writes the package and replaces the output file with it. 1 on success; 238 or 239 when
    /// a part failed or the monitor cancelled, in which case the output file is untouched and
    /// no temporary file remains.
    int Save();

    /// Asked before every string and row; told how far the save is. Not owned; may be null.
    void SetMonitor(COOXMonitor* monitor) { monitor_ = monitor; }

    CSheet* sheet(int index)
    {
        return index >= 0 && index < static_cast<int>(sheets.size()) ? &sheets[index] : nullptr;
    }
    const QString& outputPath() const { return outputPath_; }

    std::vector<CSheet> sheets;
    std::vector<std::unique_ptr<COOXImage>> images; ///< page pictures, in registration order

private:
    bool writeParts(COOXPackage& package);
    bool writeSheets(COOXPackage& package);
    bool writeSheetPictures(COOXPackage& package) const;
    std::vector<std::string> sheetNames() const;
    bool cancelled() const;
    void report(int done, int total) const;

    QString outputPath_;
    COOXMonitor* monitor_ = nullptr;
};

} // namespace veldar
