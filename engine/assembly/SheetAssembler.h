#pragma once

#include <QString>

namespace veldar {

class JobContext;
class PageBuilder;
class PageProgress;
class PictureRecogniser;
struct ConvOptions;

/// Assembles one page for a spreadsheet: the whole page's text becomes one grid of cells on a
/// sheet of its own, or, with all pages in one sheet, the pages are read one under the other
/// (a page height apart) and the grid of all of them is built with the last one.
///
/// Between the pages of a job the page content keeps the lines and ruled cells read so far and
/// the vertical offset of the next page. Knows the builder only by its interface; does not own
/// the job context, the builder or the recogniser. Runs on the conversion thread during a job.
class SheetAssembler
{
public:
    /// The resolution of the analysis.
    static constexpr float kDpi = 300;
    /// The page picture's name.
    static constexpr const char* kPictureFile = "temp.jpg";

    /// `recogniser` may be null when the options never ask for OCR.
    SheetAssembler(JobContext& context, PageBuilder& builder, PictureRecogniser* recogniser);

    /// Converts page `pageNumber`, at `position` (1-based) of a page list of `pageCount`
    /// pages. False when the page could not be read, recognition failed, the job was cancelled
    /// or the builder refused the sheet; the page is released and its progress span completed
    /// either way.
    bool convert(int position, int pageNumber, int pageCount, const ConvOptions& options);

    /// Whether the sheet shows the tables' borders and fills: a sheet per page keeps them
    /// unless told not to; one sheet for all pages only when it keeps nothing but the tables.
    static bool keepsFormatting(const ConvOptions& options);

private:
    bool extract(int pageNumber, const ConvOptions& options);
    bool recognise(const ConvOptions& options, PageProgress& progress);
    bool addSheet(int position, int pageNumber, bool keepFormatting);

    JobContext& context_;
    PageBuilder& builder_;
    PictureRecogniser* recogniser_;
};

} // namespace veldar
