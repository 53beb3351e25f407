#pragma once

#include <string>
#include <utility>
#include <vector>

namespace veldar {

class CBrXmlDocument;
class CBrXmlElement;

/// Appends "HeadingPairs" (each heading with the number of titles under it) and
/// "TitlesOfParts" to the extended properties' root.
void writeHeadingPairs(CBrXmlElement* root,
                       const std::vector<std::pair<std::string, int>>& headings,
                       const std::vector<std::string>& titles);

/// Creates the root "cp:coreProperties" of the core properties with its namespaces.
CBrXmlElement* createCorePropertiesRoot(CBrXmlDocument& doc);

} // namespace veldar
