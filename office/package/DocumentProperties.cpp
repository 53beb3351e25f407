#include "office/package/DocumentProperties.h"

#include "office/xml/CBrXmlDocument.h"

namespace veldar {

void writeHeadingPairs(CBrXmlElement* root,
                       const std::vector<std::pair<std::string, int>>& headings,
                       const std::vector<std::string>& titles)
{
    CBrXmlElement* pairs = root->AddChild("HeadingPairs")
                               ->AddChild("vt:vector")
                               ->Att("size", static_cast<int>(headings.size() * 2))
                               ->Att("baseType", "variant");
    for (const auto& [heading, count] : headings) {
        pairs->AddChild("vt:variant")->AddChild("vt:lpstr")->SetText(heading.c_str());
        pairs->AddChild("vt:variant")->AddChild("vt:i4")->SetText(count);
    }
    CBrXmlElement* parts = root->AddChild("TitlesOfParts")
                               ->AddChild("vt:vector")
                               ->Att("size", static_cast<int>(titles.size()))
                               ->Att("baseType", "lpstr");
    for (const std::string& title : titles)
        parts->AddChild("vt:lpstr")->SetText(title.c_str());
}

CBrXmlElement* createCorePropertiesRoot(CBrXmlDocument& doc)
{
    return doc.CreateRoot("cp:coreProperties")
        ->AddNamespace("xmlns:cp")
        ->AddNamespace("xmlns:dc")
        ->AddNamespace("xmlns:dcterms")
        ->AddNamespace("xmlns:dcmitype")
        ->AddNamespace("xmlns:xsi");
}

} // namespace veldar
