#pragma once

#include "common/LayoutRecords.h"
#include "common/PageRecords.h"
#include "common/Units.h"

#include <QString>

#include <memory>
#include <string_view>
#include <vector>

namespace veldar {

class CEpubDocInfo;
class COOXMonitor;
struct CEpubFrameInfo;

/// Builds an EPUB 2 book from the engine's analysed pages and writes it: each PDF page one
/// XHTML page that keeps the page's look (fixed-height paragraphs with their runs at their
/// places, positioned pictures and text blocks, tables), an optional cover as title page.
///
/// Per job: BeginDocument, SetMetadata, SetBookTitle, SetSourceFile, then for every page
/// BeginPage and its AddImage (the page picture first), AddTable, AddTextFlow and
/// AddTextBlock calls; finally SaveBook. Between BeginDocument and SaveBook (or DiscardBook)
/// the writer owns one book, and the image files handed to it.
///
/// Coordinates come in pixels at the call's resolution (text at 300 dpi); the book holds
/// points and writes em (16 pt). No exception leaves an operation. Not thread-safe: the
/// conversion thread alone calls it.
class CEpubWriter
{
public:
    /// The resolution of the text the engine hands over.
    static constexpr float kTextDpi = units::kPageDpi;
    /// Name of the cover picture in the scratch folder and in the book.
    static constexpr const char* kCoverName = "cover.jpg";

    CEpubWriter();
    ~CEpubWriter();
    CEpubWriter(const CEpubWriter&) = delete;
    CEpubWriter& operator=(const CEpubWriter&) = delete;

    /// Asked for cancellation and told about progress while saving. Not owned; may be null.
    void SetMonitor(COOXMonitor* monitor) { monitor_ = monitor; }

    /// Starts a book of `pageCount` pages. With `withCover`, the picture file `coverPath`
    /// (read by the reader its suffix names) becomes a title page after the last page; false,
    /// with no book started, when it cannot be read or written as JPEG.
    bool BeginDocument(int pageCount, bool withCover, const QString& coverPath);
    /// "Title", "Author", "Subject", "Contributor", "CreationDate" (YYYY-MM-DD) in UTF-8;
    /// other keys are ignored.
    void SetMetadata(std::string_view key, std::string_view utf8Value);
    /// The source file's base name: the book's title when the PDF has none.
    void SetBookTitle(const QString& title);
    /// The source file, whose content names the book's identifier: the same file gives the
    /// same identifier. Without one, the book title names it.
    void SetSourceFile(const QString& path);

    /// Makes page `pageNumber` (1-based) current and sizes it; it gets a fresh image frame
    /// and flow frame. An out-of-range page leaves no page current.
    void BeginPage(int pageNumber, float resolution, int widthPx, int heightPx);
    /// Adds `picture` at `rect` (pixels at `resolution`) as its name in the book. False when
    /// it is empty or unnamed or no page is current.
    bool AddImage(const PixelRect& rect, float resolution, const EncodedPicture& picture,
                  uint8_t behindText);
    /// Adds a table to the page's flow, indented by `leftPx`: the grid, its cells, the band's
    /// text lines and the ruled cells the grid refers to. False when no page is current.
    bool AddTable(const GridResult& grid, const std::vector<GridCell>& cells,
                  const std::vector<TextLine>& lines, const std::vector<RuledCell>& ruledCells,
                  int leftPx, float resolution);
    /// Adds the running text of one band from `topPx` to `bottomPx`: the text entries of
    /// `refs` in order, a grid row a line; unless `noFiller`, an empty paragraph reaches down
    /// to `bottomPx`. False when no page is current.
    bool AddTextFlow(const std::vector<TextLine>& lines, const std::vector<GridCell>& refs,
                     int topPx, int bottomPx, bool noFiller);
    /// Adds a positioned text block (rectangle in points); its lines are relative to it.
    /// True without adding anything when a list is empty; false when no page is current.
    bool AddTextBlock(const std::vector<TextLine>& lines, const std::vector<GridCell>& refs,
                      float leftPt, float topPt, float rightPt, float bottomPt);

    /// Writes the book to `outputPath` and frees it: 1 when the file holds the new book, 0
    /// when it was left as it was.
    int SaveBook(const QString& outputPath);
    /// Frees the book without writing it (a failed or stopped job).
    void DiscardBook();

    /// The book being built (for tests and diagnostics), or null.
    const CEpubDocInfo* book() const { return book_.get(); }

private:
    bool addCover(const QString& coverPath, int pageCount);
    void walkReferences(CEpubFrameInfo& frame, const std::vector<TextLine>& lines,
                        const std::vector<GridCell>& refs);
    void AddRun(CEpubFrameInfo& frame, const TextSpan& run);
    void EndLine(CEpubFrameInfo& frame);
    void fill(CEpubFrameInfo& frame, float bottomPt);

    std::unique_ptr<CEpubDocInfo> book_;
    COOXMonitor* monitor_ = nullptr;
    QString sourceFile_;
    // The cursor of the text being added (points) and the line being filled.
    float cursor_ = 0;
    float lineTop_ = 0, lineBottom_ = 0;
    int previousRight_ = 0; ///< pixels: right edge of the line's last run
    bool newLine_ = false;
};

} // namespace veldar
