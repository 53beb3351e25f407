#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

#include "office/package/CContentTypes.h"

namespace veldar {

/// The start of the Office document content types ("…officedocument.").
inline constexpr const char* kOfficeContentType = "application/vnd.openxmlformats-officedocument.";

class COOXPackage;
class CXmlRelItemArray;
struct COOXImage;

/// The pictures of one package being saved, named as its media parts ("fImage<n>.<ext>",
/// numbered from 1 in each kind) and held until the package takes them over. Used on the
/// conversion thread only.
class MediaStore
{
public:
    /// Names the picture, numbers it (from 1) and keeps its bytes. Returns the name
    /// ("fImage3.jpeg").
    QString stage(COOXImage& image);
    /// Stages the picture and relates it, by an image relationship in `rels`, to the part
    /// `ownerPart`, from which the media folder is `mediaFolder` ("media/", "../media/").
    /// False when it cannot be staged.
    bool stageFor(COOXImage& image, CXmlRelItemArray& rels, const std::string& ownerPart,
                  const std::string& mediaFolder);
    /// Hands every staged picture to `package` as the part `mediaFolder` + its name, in the
    /// order they were staged ("word/media/", "ppt/media/").
    void addParts(COOXPackage& package, const std::string& mediaFolder) const;
    /// The content types every Office package starts with: a Default for every image kind
    /// staged, for relationships and for XML, and the Overrides of the document properties.
    CContentTypes contentTypes() const;

    bool empty() const { return names_.empty(); }

private:
    std::vector<QString> names_;
    std::vector<QByteArray> bytes_;
    std::vector<int> kinds_;
};

} // namespace veldar
