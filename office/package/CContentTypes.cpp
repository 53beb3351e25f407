#include "office/package/CContentTypes.h"

#include "office/package/XmlPart.h"
#include "office/xml/XmlNamespaces.h"

namespace veldar {

void CContentTypes::AddDefault(std::string extension, std::string contentType)
{
    defaults_.emplace_back(std::move(extension), std::move(contentType));
}

void CContentTypes::AddOverride(const std::string& partName, std::string contentType)
{
    overrides_.emplace_back("/" + partName, std::move(contentType));
}

bool CContentTypes::Write(COOXPackage& package) const
{
    return writeXmlPart(package, "[Content_Types].xml", [this](CBrXmlDocument& doc) {
        CBrXmlElement* root = doc.CreateRoot("Types")->AddNamespace("xmlns", NsContentTypes);
        for (const auto& [extension, type] : defaults_)
            root->AddLeaf("Default")->Att("Extension", extension)->Att("ContentType", type);
        for (const auto& [part, type] : overrides_)
            root->AddLeaf("Override")->Att("PartName", part)->Att("ContentType", type);
    });
}

} // namespace veldar
