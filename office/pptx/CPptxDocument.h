#pragma once

#include "layoutmodel/COOXDocument.h"

#include <QString>

#include <string>

namespace veldar {

class COOXPackage;
class CXmlRelItemArray;
class MediaStore;
struct COOXImage;

/// Writes the layout document as a PresentationML package (.pptx): one slide per page, the
/// page's background render as the slide background, the other pictures as picture shapes,
/// the running text and every text block as text boxes, tables as DrawingML tables; a fixed
/// slide master with the eleven standard layouts and the "Office" theme.
///
/// Owns its model (see COOXDocument). Used on the conversion thread only.
class CPptxDocument : public COOXDocument
{
public:
    /// The layout every slide uses: "Blank", as the slides carry no placeholders.
    static constexpr int kSlideLayout = 7;

    explicit CPptxDocument(int pageCount);
    ~CPptxDocument() override;

    /// Writes the package and replaces `path` with it. 1 on success; 238 or 239 when nothing
    /// usable was written (a part failed, a page was never begun, or the monitor cancelled),
    /// in which case `path` is untouched and no temporary file remains.
    int Save(const QString& path) override;

    /// The slide size: the largest page seen, within the sizes presentation programs accept.
    long long slideWidth() const;
    long long slideHeight() const;

    /// For the slide writer: stages the picture as a media part and relates it to the slide
    /// whose relationships are `rels`. False when it cannot be staged.
    bool RegisterImage(COOXImage& image, CXmlRelItemArray& rels, const std::string& ownerPart);

private:
    bool writeParts(COOXPackage& package);
    bool writeSlides(COOXPackage& package);
    bool writeContentTypes(COOXPackage& package) const;

    MediaStore* media_ = nullptr; ///< the pictures of the save under way
};

} // namespace veldar
