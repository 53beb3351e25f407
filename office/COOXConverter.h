#pragma once

#include "common/CRect.h"
#include "common/LayoutRecords.h"
#include "common/PageRecords.h"
#include "office/converter/TableBuilder.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veldar {

class COOXDocument;
class COOXMonitor;
class CXlsxWorkbook;
class CPageInfo;
struct CFrameInfo;

/// Targets of the converter.
enum COOXTarget : int
{
    TargetWord = 1,
    TargetExcel = 2,
    TargetPowerPoint = 8,
};

/// Builds an Office document from the engine's analysed pages, one call per picture, table,
/// text region and text block, and hands it to the writer of the target format.
///
/// Per job: BeginDocument, then for every page BeginPage, AddImage (the background first,
/// behind the text), AddTable, AddTextFlow (once per text region, the last one flagged),
/// AddTextBlock; finally SaveDocument. Between BeginDocument and SaveDocument the converter
/// owns one document; SaveDocument (or the next BeginDocument, or the destructor) frees it.
///
/// Coordinates come in pixels at the call's resolution (text at 300 dpi); the model holds
/// twips. No exception leaves an operation: failures are reported by the result.
/// Not thread-safe: the engine's conversion thread alone calls it.
class COOXConverter
{
public:
    /// Smallest paragraph heights (twips) that Word and PowerPoint show without clipping.
    static constexpr float kMinWordLineHeight = 14;
    static constexpr float kMinSlideLineHeight = 10;

    COOXConverter();
    ~COOXConverter();
    COOXConverter(const COOXConverter&) = delete;
    COOXConverter& operator=(const COOXConverter&) = delete;

    /// Asked for cancellation and told about progress while saving. Not owned; may be null.
    void SetMonitor(COOXMonitor* monitor) { monitor_ = monitor; }

    /// Starts a document of `pageCount` pages for `target`. Word and PowerPoint: returns the
    /// index of the default text attribute ("Arial" 9.5 pt). Excel: a workbook for
    /// `outputPath` with a sheet per page when `oneSheetPerPage`, else one sheet; returns 0
    /// (`excelOption2` is kept for the page converter, not used here). -1 for an unknown
    /// target or a failed allocation.
    int BeginDocument(int target, int pageCount, const QString& outputPath = {},
                      uint8_t oneSheetPerPage = 0, uint8_t excelOption2 = 0);
    /// Makes page `pageNumber` (1-based) current and sizes it from the render's pixels at
    /// `resolution`. An out-of-range page leaves no page current.
    void BeginPage(int pageNumber, float resolution, int widthPx, int heightPx, int target);
    /// Adds the JPEG `picture` at `rect` (pixels at `resolution`) to the page's pictures.
    /// False when it cannot be loaded or no page is current.
    bool AddImage(const PixelRect& rect, float resolution, const EncodedPicture& picture,
                  int target, uint8_t behindText);
    /// Adds the running text of one region of the page (`band`, pixels at 300 dpi, of which
    /// top and bottom are used). Unless `isLastRegion`, a spacer paragraph reaches down to the
    /// region's bottom. False when no page is current.
    bool AddTextFlow(const std::vector<TextLine>& lines, const std::vector<GridCell>& refs,
                     const PixelRect& band, int target, bool isLastRegion);
    /// Adds a positioned text box at `rectTwips`; its lines are relative to the box, in
    /// pixels at 300 / `scale` dpi. True without adding anything when a list is empty; false
    /// when no page is current.
    bool AddTextBlock(const std::vector<TextLine>& lines, const std::vector<GridCell>& refs,
                      const CRect& rectTwips, int target, float scale);
    /// Slides: adds a column of vertical writing (pixels at `resolution`) as text boxes one
    /// character wide at its place, their text wrapping down the column. False when no page is
    /// current or it takes no more frames.
    bool AddTextColumn(const TextLine& column, float resolution, int target);
    /// Adds a table to the page's flow, indented by `leftPx`. False when no page is current.
    bool AddTable(const TableInput& table, int leftPx, float resolution, int target);
    /// Excel: fills the sheet of page `position` (1-based in the job's page list; the one
    /// sheet when all pages share it) with `table`, named after the PDF page `pageNumber`
    /// ("Page 3") or "All Page", with the page picture `imagePath` as its background. The
    /// caller deletes the picture file. False when the picture cannot be loaded or there is
    /// no such sheet.
    bool AddSheetPage(int position, int pageNumber, const TableInput& table,
                      const EncodedPicture& picture, float resolution);
    /// Writes the document to `outputPath` with the target's writer and frees it (Excel
    /// writes to the path given at BeginDocument). True only when the writer reported
    /// success.
    bool SaveDocument(int target, const QString& outputPath);
    /// Frees the document being built without writing anything (a job that failed or was
    /// stopped).
    void DiscardDocument();

    /// The document being built (for tests and diagnostics), or null.
    const COOXDocument* document() const { return document_.get(); }
    const CXlsxWorkbook* workbook() const { return workbook_.get(); }
    int defaultAttr() const { return defaultAttr_; }
    uint8_t oneSheetPerPage() const { return oneSheetPerPage_; }
    uint8_t excelOption2() const { return excelOption2_; }

private:
    bool addText(CFrameInfo& frame, const std::vector<TextLine>& lines,
                 const std::vector<GridCell>& refs, float resolution, float top,
                 std::optional<float> fillBottom);
    float minLineHeight() const;

    std::unique_ptr<COOXDocument> document_;
    std::unique_ptr<CXlsxWorkbook> workbook_;
    int target_ = 0;
    int defaultAttr_ = -1;
    uint8_t oneSheetPerPage_ = 0;
    uint8_t excelOption2_ = 0;
    COOXMonitor* monitor_ = nullptr;
};

} // namespace veldar
