/*
 * Builds the shared pieces of the document-property parts on CBrXmlElement trees. These are the
 * core-properties root with its namespaces, the creation and modification times, and the
 * HeadingPairs and TitlesOfParts vectors of the extended properties. Each helper appends to an
 * element the caller already made, so the order of calls sets the order of the children.
 */
#include "office/package/DocumentProperties.h"

#include "office/xml/CBrXmlDocument.h"

namespace veldar {

CBrXmlElement* CreateCorePropertiesRoot(CBrXmlDocument& doc)
{
    return doc.CreateRoot("cp:coreProperties")
        ->AddNamespace("xmlns:cp")
        ->AddNamespace("xmlns:dc")
        ->AddNamespace("xmlns:dcterms")
        ->AddNamespace("xmlns:dcmitype")
        ->AddNamespace("xmlns:xsi");
}

void AddPropertyTimes(CBrXmlElement* root, const char* w3cdtf)
{
    // Both elements get the same time. Their xsi:type relies on the xsi namespace that
    // CreateCorePropertiesRoot declares on the root.
    for (const char* name : {"dcterms:created", "dcterms:modified"})
        root->AddChild(name)->SetText(w3cdtf)->Att("xsi:type", "dcterms:W3CDTF");
}

void AddHeadingPairs(CBrXmlElement* root,
                     const std::vector<std::pair<std::string, int>>& headings,
                     const std::vector<std::string>& titles)
{
    // The vector holds two variants per heading, a name and a count, so three headings give size
    // 6.
    CBrXmlElement* pairs = root->AddChild("HeadingPairs")
                               ->AddChild("vt:vector")
                               ->Att("size", static_cast<long long>(headings.size() * 2))
                               ->Att("baseType", "variant");
    for (const auto& [heading, count] : headings) {
        pairs->AddChild("vt:variant")->AddChild("vt:lpstr")->SetText(heading.c_str());
        // Each count states how many of the titles that follow belong to that heading.
        pairs->AddChild("vt:variant")->AddChild("vt:i4")->SetText(static_cast<long long>(count));
    }
    CBrXmlElement* parts = root->AddChild("TitlesOfParts")
                               ->AddChild("vt:vector")
                               ->Att("size", static_cast<long long>(titles.size()))
                               ->Att("baseType", "lpstr");
    for (const std::string& title : titles)
        parts->AddChild("vt:lpstr")->SetText(title.c_str());
}

void AddHeadingPairs(CBrXmlElement* root, const char* heading,
                     const std::vector<std::string>& titles)
{
    // One heading whose count is the number of titles. For example, three titles give the single
    // pair (heading, 3) and a HeadingPairs size of 2.
    AddHeadingPairs(root, {{heading, static_cast<int>(titles.size())}}, titles);
}

} // namespace veldar
