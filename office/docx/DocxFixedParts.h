#pragma once

#include "layoutmodel/CTextAttrInfo.h"

#include <vector>

namespace veldar {

class COOXPackage;

// The parts of a Word package whose content does not depend on the pages (or only on their
// number and fonts). Each adds its part to the package; false when it cannot be written.

bool writeDocxAppProperties(COOXPackage& package, int pageCount);
bool writeDocxCoreProperties(COOXPackage& package);
bool writeDocxCustomProperties(COOXPackage& package);
bool writeDocxWebSettings(COOXPackage& package);
bool writeDocxSettings(COOXPackage& package);
/// One font entry per text attribute, in table order.
bool writeDocxFontTable(COOXPackage& package, const std::vector<CTextAttrInfo>& textAttrs);

} // namespace veldar
