/*
 * Keeps staged pictures in three parallel vectors of name, bytes and kind, with one entry per
 * stage call. It later hands them to a package as data parts and lists their kinds as content-type
 * defaults. stageFor also adds an image relationship for the owner part, whose target is the media
 * folder followed by the name.
 */
#include "office/package/MediaStore.h"

#include "layoutmodel/COOXImage.h"
#include "office/package/COOXPackage.h"
#include "office/package/CXmlRelItemArray.h"
#include "office/package/MediaFiles.h"

#include <algorithm>
#include <utility>

namespace veldar {

QString MediaStore::stage(COOXImage& image)
{
    // The name's number counts earlier pictures of the same kind, while image.number gets the
    // overall position. After two PNGs and one JPEG, for example, the next PNG is named
    // fImage3.png and gets number 4.
    const auto sameKind = std::count(kinds_.begin(), kinds_.end(), image.kind);
    const QString name = mediaFileName(static_cast<int>(sameKind) + 1, image.kind);
    names_.push_back(name);
    bytes_.push_back(image.bytes);
    kinds_.push_back(image.kind);
    image.number = static_cast<int>(kinds_.size());
    return name;
}

bool MediaStore::stageFor(COOXImage& image, CXmlRelItemArray& rels, const std::string& ownerPart,
                          const std::string& mediaFolder)
{
    const QString name = stage(image);
    if (name.isEmpty()) return false;
    image.ownerPart = ownerPart;
    // The id that rels returns by reference is copied into the image, so later Adds that grow rels
    // leave it intact.
    image.relId = rels.Add(RelImage, mediaFolder + name.toStdString());
    return true;
}

void MediaStore::addParts(COOXPackage& package, const std::string& mediaFolder) const
{
    for (size_t i = 0; i < names_.size(); ++i)
        package.AddDataPart(mediaFolder + names_[i].toStdString(), bytes_[i]);
}

CContentTypes MediaStore::contentTypes() const
{
    CContentTypes types;
    // A kind that is staged but missing from this table, such as ImageBmp, gets no Default.
    static constexpr std::pair<int, const char*> kImageTypes[] = {
        {ImageJpeg, "image/jpeg"}, {ImagePng, "image/png"},   {ImageGif, "image/gif"},
        {ImageWmf, "image/x-wmf"}, {ImageEmf, "image/x-emf"}, {ImageTiff, "image/tiff"},
        {ImagePict, "image/pict"},
    };
    for (const auto& [kind, type] : kImageTypes)
        if (std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end())
            types.AddDefault(mediaExtension(kind).toStdString(), type);
    // The defaults for rels and xml follow the image defaults. The two Overrides name the property
    // parts that every package writes.
    types.AddDefault("rels", "application/vnd.openxmlformats-package.relationships+xml");
    types.AddDefault("xml", "application/xml");
    types.AddOverride("docProps/app.xml",
                      std::string(kOfficeContentType) + "extended-properties+xml");
    types.AddOverride("docProps/core.xml",
                      "application/vnd.openxmlformats-package.core-properties+xml");
    return types;
}

} // namespace veldar
