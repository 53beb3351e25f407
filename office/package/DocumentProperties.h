#pragma once

#include <string>
#include <utility>
#include <vector>

namespace veldar {

class CBrXmlDocument;
class CBrXmlElement;

// Pieces of the document-property parts that every Office package writes in the same form.

/// The root of "docProps/core.xml" with the core-properties namespaces.
CBrXmlElement* CreateCorePropertiesRoot(CBrXmlDocument& doc);
/// "dcterms:created" and "dcterms:modified", both at `w3cdtf` ("2010-06-21T07:17:39Z").
void AddPropertyTimes(CBrXmlElement* root, const char* w3cdtf);
/// "HeadingPairs" (each heading with the number of titles under it) and "TitlesOfParts"
/// (the titles), appended to the extended properties' root.
void AddHeadingPairs(CBrXmlElement* root,
                     const std::vector<std::pair<std::string, int>>& headings,
                     const std::vector<std::string>& titles);
/// The same with one heading over all the titles.
void AddHeadingPairs(CBrXmlElement* root, const char* heading,
                     const std::vector<std::string>& titles);

} // namespace veldar
