#pragma once

#include <string>
#include <vector>

namespace veldar {

class CBrXmlDocument;
class CBrXmlElement;

// Pieces of the document-property parts that every Office package writes in the same form.

/// The root of "docProps/core.xml" with the core-properties namespaces.
CBrXmlElement* CreateCorePropertiesRoot(CBrXmlDocument& doc);
/// "dcterms:created" and "dcterms:modified", both at `w3cdtf` ("2010-06-21T07:17:39Z").
void AddPropertyTimes(CBrXmlElement* root, const char* w3cdtf);
/// "HeadingPairs" (one heading with the number of titles) and "TitlesOfParts" (the titles).
void AddHeadingPairs(CBrXmlElement* root, const char* heading,
                     const std::vector<std::string>& titles);

} // namespace veldar
