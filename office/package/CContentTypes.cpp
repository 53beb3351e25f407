/*
 * Collects Default entries, keyed by file extension, and Override entries, keyed by part name. It
 * then writes them as the package's content-types part through writeXmlPart. Image defaults come
 * from one table that maps image kinds to MIME types. AddImageDefaults walks the kinds in table
 * order and asks the caller's predicate which ones to add.
 */
#include "office/package/CContentTypes.h"

#include "layoutmodel/COOXImage.h"
#include "office/package/MediaFiles.h"
#include "office/package/XmlPart.h"
#include "office/xml/XmlNamespaces.h"

namespace veldar {

void CContentTypes::AddDefault(std::string extension, std::string contentType)
{
    defaults_.emplace_back(std::move(extension), std::move(contentType));
}

namespace {

constexpr std::pair<int, const char*> kImageTypes[] = {
    {ImageJpeg, "image/jpeg"}, {ImagePng, "image/png"},   {ImageGif, "image/gif"},
    {ImageWmf, "image/x-wmf"}, {ImageEmf, "image/x-emf"}, {ImageTiff, "image/tiff"},
    {ImagePict, "image/pict"},
};

} // namespace

const std::vector<int>& CContentTypes::imageKinds()
{
    // Built once, on the first call, from the table's kinds in table order. Image defaults are
    // therefore added in that order, whatever order the caller's kinds are used in.
    static const std::vector<int> kinds = [] {
        std::vector<int> all;
        for (const auto& entry : kImageTypes)
            all.push_back(entry.first);
        return all;
    }();
    return kinds;
}

void CContentTypes::addImageDefault(int kind)
{
    // Adds nothing for a kind that is not in the table. ImageBmp, for example, has an extension
    // but no entry here.
    for (const auto& [k, type] : kImageTypes)
        if (k == kind) AddDefault(mediaExtension(kind).toStdString(), type);
}

void CContentTypes::AddOverride(const std::string& partName, std::string contentType)
{
    // Adds the leading slash that PartName values carry. A caller passes "word/document.xml" and
    // the entry reads "/word/document.xml".
    overrides_.emplace_back("/" + partName, std::move(contentType));
}

bool CContentTypes::Write(COOXPackage& package) const
{
    // All Default elements are written before all Override elements, however the two kinds of call
    // were interleaved.
    return writeXmlPart(package, "[Content_Types].xml", [this](CBrXmlDocument& doc) {
        CBrXmlElement* root = doc.CreateRoot("Types")->AddNamespace("xmlns", NsContentTypes);
        for (const auto& [extension, type] : defaults_)
            root->AddLeaf("Default")->Att("Extension", extension)->Att("ContentType", type);
        for (const auto& [part, type] : overrides_)
            root->AddLeaf("Override")->Att("PartName", part)->Att("ContentType", type);
    });
}

} // namespace veldar
