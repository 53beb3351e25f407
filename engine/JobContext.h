#pragma once

#include "common/OutputPath.h"
#include "common/PageRecords.h"
#include "engine/extract/ExtractRequest.h"
#include "engine/extract/PageLink.h"

#include <QString>

#include <string>
#include <vector>

namespace veldar {

class PageContent;
struct JobControl;

/// What an output target may ask of the engine during a job: the page being converted, its
/// extraction and release, the running job's control (progress, cancel flag, page list), and the
/// place to leave the reason of a failure. The engine implements it; targets keep a
/// reference for their whole life (the engine outlives them).
///
/// Called on the conversion thread only.
class JobContext
{
public:
    virtual ~JobContext() = default;

    /// Extracts page `request.pageNumber` into page(). False (with lastError() set) when
    /// the page cannot be read or the job was cancelled.
    virtual bool extractPageData(const ExtractRequest& request) = 0;
    /// Frees the page's objects; with `clearLists` also its text lines and pictures.
    virtual void ReleasePage(bool clearLists) = 0;
    /// The text lines of the extracted page.
    virtual std::vector<TextLine>& pageLines() = 0;
    /// Writes the page's raster (rendered by an extraction asked to render the whole page)
    /// with the encoder named by `extension`. Throws when the file cannot be written.
    virtual void writePageRaster(const OutputPath& path, const QString& extension) = 0;
    /// Paints the page's raster white (a background that shows nothing of the page).
    virtual void clearPageRaster() = 0;
    /// The extracted page's box in pixels at the extraction's resolution.
    virtual PixelRect pageBox() const = 0;
    /// The extracted page's links to URIs, in pixels at the extraction's resolution.
    /// Throws when the page's annotations cannot be read.
    virtual std::vector<PageLink> pageLinks() = 0;
    /// The page with its PDF-library objects, for the engine's own page assembly.
    virtual PageContent& page() = 0;

    /// The running job's progress, cancel flag and page list. Between jobs, a control that
    /// nobody watches: keep the reference no longer than a call.
    virtual JobControl& control() = 0;
    /// The folder holding cmap/ and tessdata/.
    virtual const QString& applicationFolder() const = 0;

    /// A document-information entry of the open document ("info:Title",
    /// "info:CreationDate", ...) as UTF-8, whole; empty when there is none.
    virtual std::string documentInfo(const char* key) const = 0;

    virtual void setLastError(std::string message) = 0;
    virtual const std::string& lastError() const = 0;
};

} // namespace veldar
