#pragma once

#include <QString>

namespace veldar {

class JobContext;
class PageBuilder;
class PageProgress;
class PictureRecogniser;
struct ConvOptions;

/// Which document a page goes to.
enum class OfficeVariant
{
    Word,
    PowerPoint,
    Excel, ///< assembled by SheetAssembler
    Epub,  ///< a book page: the page picture, then (unless it is all) Word's content
};

/// Assembles one page for a document builder (Word, PowerPoint, an EPUB book): extracts it,
/// gives shapes their text, recognises pictures with OCR on, and hands the builder the page's
/// background, pictures, tables, running text and text boxes. Knows the builder only by its
/// interface. A book page made of its picture alone gets the whole page rendered as that
/// picture.
///
/// Does not own the job context, the builder or the recogniser; they outlive it. Runs on the
/// conversion thread during a job.
class PageAssembler
{
public:
    /// Pages wider than this (twips at 300 dpi) are scaled down when OCR is on ...
    static constexpr int kWidePageTwips = 15000;
    /// ... so that they become this wide.
    static constexpr int kScaledPageTwips = 10000;
    /// The resolution of the Office page analysis.
    static constexpr float kDpi = 300;
    /// The background picture's name.
    static constexpr const char* kBackgroundFile = "temp.jpg";
    /// A book page's picture: the page number (at least three digits) and a serial 1.
    static constexpr const char* kBookBackgroundFile = "bg%03d%05d.jpg";

    /// `recogniser` may be null when the options never ask for OCR.
    PageAssembler(JobContext& context, PageBuilder& builder, OfficeVariant variant,
                  PictureRecogniser* recogniser);

    /// Converts page `pageNumber` as page `position` of the document. False when the page
    /// could not be read, recognition failed or the job was cancelled; the page's objects
    /// are released and its progress span completed either way.
    bool convert(int position, int pageNumber, const ConvOptions& options);

    /// The page scale of a page `widthPx` wide at 300 dpi: 1, or with OCR on for a wide page
    /// the factor that brings it to 10000 twips.
    static float pageScale(int widthPx, bool ocr);

private:
    bool extract(int pageNumber, float dpi, bool pictureOnly, float pictureDpi);
    bool assemble(int position, int pageNumber, float scale, bool ocr, bool pictureOnly,
                  PageProgress& progress);
    QString backgroundName(int pageNumber) const;

    JobContext& context_;
    PageBuilder& builder_;
    OfficeVariant variant_;
    PictureRecogniser* recogniser_;
};

} // namespace veldar
