#pragma once

#include "office/model/COOXDocument.h"
#include "office/package/CXmlRelItemArray.h"

#include <QString>

#include <vector>

namespace veldar {

class COOXMonitor;
class COOXPackage;

/// Writes the layout document as a WordprocessingML package (.docx): one section per page,
/// text lines as paragraphs with exact heights and character styles, pictures as anchored
/// drawings, text blocks as positioned text boxes, tables as Word tables.
///
/// Owns its model (see COOXDocument). Used on the conversion thread only.
class CDocxDocument : public COOXDocument
{
public:
    explicit CDocxDocument(int pageCount);
    ~CDocxDocument() override;

    /// Writes the package and replaces `path` with it. 1 on success; 238 or 239 when nothing
    /// usable was written (a part failed, a page was never begun, or the monitor cancelled),
    /// in which case `path` is untouched and no temporary file remains.
    int Save(const QString& path) override;

    /// Asked before every page and line; told about every page written. Not owned; may be null.
    void SetMonitor(COOXMonitor* monitor) { monitor_ = monitor; }

    // For the body writer, while the main part is written.

    /// Stages the picture's bytes as a media file and gives it its number and relationship.
    bool RegisterImage(COOXImage& image);
    bool cancelled() const;
    void pageWritten(int done) const;

private:
    bool writeParts(COOXPackage& package);
    bool writeMediaAndTheme(COOXPackage& package);
    bool writeContentTypes(COOXPackage& package) const;
    void removeStagedMedia();

    COOXMonitor* monitor_ = nullptr;
    QString tempFolder_;
    CXmlRelItemArray rels_{"word/_rels/document.xml.rels"};
    std::vector<COOXImage*> images_;  ///< registered pictures, in writing order
    std::vector<QString> mediaFiles_; ///< staged file of each registered picture
};

} // namespace veldar
