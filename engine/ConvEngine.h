#pragma once

#include "ConvShared.h"
#include "ConvTypes.h"
#include "PageContent.h"
#include "extract/ExtractRequest.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veldar {

class COOXConverter;
class MuContext;
class MuDocument;
class OutputTarget;
class FontNameMapper;

/// Converts one job at a time: opens the PDF, walks the selected pages through the page
/// converter of the target format, and returns a ResultCode. Publishes its progress and
/// watches the cancel flag in convShared().
///
/// One object lives as long as its conversion thread. Not thread-safe: the loader and the
/// runner share one engine but never use it at the same time.
class ConvEngine
{
public:
    /// `applicationFolder` holds the cmap/ and tessdata/ folders.
    explicit ConvEngine(const QString& applicationFolder);
    ~ConvEngine();
    ConvEngine(const ConvEngine&) = delete;
    ConvEngine& operator=(const ConvEngine&) = delete;

    /// Converts a PDF job (every mode but OCR of image files).
    int ConvertDocument(const ConvFileInfo& job, const ConvOptions& options);
    /// Recognises the text of an image file (mode 128).
    int ConvertImageOcr(const ConvFileInfo& job, const ConvOptions& options);

    /// The page count, or -1 when the document cannot be opened (wrong or missing password
    /// included); `encrypted` tells whether it needs a password.
    int CountPages(const QString& sourcePath, const QByteArray& password, uint8_t& encrypted);
    /// Looks at the first pages (at most 5): `scanFlag` is 1 when the last one examined shows
    /// no text. Returns a ResultCode, or -1 when the document cannot be opened.
    int CheckScanned(const ConvFileInfo& job, const QByteArray& password, uint8_t& encrypted,
                     uint8_t& scanFlag);

    /// Turns a page selection such as "1,3,5-7" into ascending unique page numbers of a
    /// document of `total` pages. Returns the count, 0 when the selection is invalid.
    static int BuildPageList(const QByteArray& selection, int total, std::vector<int>& pages);

    /// The scratch folder for intermediate files (ends with a separator). This process's own
    /// folder under "pdf_convert" in the system temporary folder; created on demand.
    static QString TempFolderPath();

    // For the page converters, during a job.
    bool extractPageData(const ExtractRequest& request);
    void ReleasePage(bool clearLists);
    PageContent& page() { return page_; }
    fz_context* context() const;
    const QString& applicationFolder() const { return applicationFolder_; }
    /// The Office converter, which lives as long as the engine and stages its packages in
    /// TempFolderPath().
    COOXConverter& officeConverter() { return *office_; }
    /// A document-information entry of the open document ("info:Title", "info:CreationDate",
    /// ...) as UTF-8, whole; empty when there is none or no document is open.
    std::string documentInfo(const char* key) const;
    /// The message of the last failure (for the log and the command line).
    const std::string& lastError() const { return lastError_; }
    void setLastError(std::string message);

    /// Makes the writer of each job; by default createOutputTarget(). A seam for tests.
    using TargetFactory = std::function<std::unique_ptr<OutputTarget>(unsigned char, ConvEngine&)>;
    void setTargetFactory(TargetFactory factory) { targetFactory_ = std::move(factory); }

private:
    bool OpenDocument(const QString& path, const QByteArray& password, uint8_t& encrypted);
    bool BeginOutput(const ConvFileInfo& job, const ConvOptions& options);
    bool ConvertPage(const ConvFileInfo& job, int position, int pageNumber,
                     const ConvOptions& options);
    bool EndOutput(const ConvFileInfo& job);
    void runPages(const ConvFileInfo& job, const ConvOptions& options, int& result);
    bool pageShowsNoText(int pageNumber);
    void closeJob();

    QString applicationFolder_;
    std::unique_ptr<MuContext> context_;
    std::unique_ptr<MuDocument> document_;
    std::unique_ptr<COOXConverter> office_;
    std::unique_ptr<OutputTarget> target_;
    TargetFactory targetFactory_;
    PageContent page_;
    std::string lastError_;
};

} // namespace veldar
