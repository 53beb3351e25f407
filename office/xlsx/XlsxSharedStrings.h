#pragma once

#include <functional>
#include <vector>

namespace veldar {

class COOXPackage;
struct CSharedString;
struct CTextAttrInfo;

/// Writes "xl/sharedStrings.xml": one rich-text item per string, a run per piece with its
/// font. `cancelled` is asked before every string. False when the part cannot be written or
/// the save was cancelled.
bool writeXlsxSharedStrings(COOXPackage& package, const std::vector<CSharedString>& strings,
                            const std::vector<CTextAttrInfo>& fonts,
                            const std::function<bool()>& cancelled);

} // namespace veldar
