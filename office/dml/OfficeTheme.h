#pragma once

#include <string>

namespace veldar {

class COOXPackage;

/// Adds the fixed DrawingML theme "Office" (colour, font and format schemes) as the part
/// `partName`; Word and PowerPoint packages carry the same theme. False when the part cannot
/// be written.
bool WriteOfficeTheme(COOXPackage& package, const std::string& partName);

} // namespace veldar
