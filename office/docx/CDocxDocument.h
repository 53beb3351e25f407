#pragma once

#include "layoutmodel/COOXDocument.h"
#include "office/package/CXmlRelItemArray.h"

#include <QString>

namespace veldar {

class COOXPackage;
class MediaStore;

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

    // For the body writer, while the main part is written.

    /// Stages the picture's bytes as a media file and gives it its number and relationship.
    bool RegisterImage(COOXImage& image);

private:
    bool writeParts(COOXPackage& package);
    bool writeMediaAndTheme(COOXPackage& package);
    bool writeContentTypes(COOXPackage& package) const;

    CXmlRelItemArray rels_{"word/_rels/document.xml.rels"};
    MediaStore* media_ = nullptr; ///< the pictures of the save under way
};

} // namespace veldar
