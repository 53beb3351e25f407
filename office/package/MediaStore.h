#pragma once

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

/// The pictures of one package being saved. Each is staged as a media file ("fImage<n>.<ext>")
/// in the scratch folder until the package takes it over; files the package never took are
/// removed with the store. Used on the conversion thread only.
class MediaStore
{
public:
    /// `folder` ends with a separator and exists.
    explicit MediaStore(QString folder);
    ~MediaStore();
    MediaStore(const MediaStore&) = delete;
    MediaStore& operator=(const MediaStore&) = delete;

    /// Writes the picture's bytes to a new media file and numbers the picture (from 1).
    /// Returns the file's name ("fImage3.jpeg"), empty when it cannot be written.
    QString stage(COOXImage& image);
    /// Stages the picture and relates it, by an image relationship in `rels`, to the part
    /// `ownerPart`, from which the media folder is `mediaFolder` ("media/", "../media/").
    /// False when it cannot be staged.
    bool stageFor(COOXImage& image, CXmlRelItemArray& rels, const std::string& ownerPart,
                  const std::string& mediaFolder);
    /// Hands every staged file to `package` as the part `mediaFolder` + its name, in the order
    /// they were staged ("word/media/", "ppt/media/").
    void addParts(COOXPackage& package, const std::string& mediaFolder) const;
    /// The content types every Office package starts with: a Default for every image kind
    /// staged, for relationships and for XML, and the Overrides of the document properties.
    CContentTypes contentTypes() const;

    bool empty() const { return files_.empty(); }

private:
    QString folder_;
    std::vector<QString> files_;
    std::vector<int> kinds_;
};

} // namespace veldar
