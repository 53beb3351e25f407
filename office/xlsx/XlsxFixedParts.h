#pragma once

#include <string>
#include <vector>

namespace veldar {

class COOXPackage;

// The parts of a workbook package that depend only on the sheets' names and number and on
// the kinds of picture stored. Each adds its part to the package; false when it cannot.

bool writeXlsxPackageRelationships(COOXPackage& package);
bool writeXlsxAppProperties(COOXPackage& package, const std::vector<std::string>& sheetNames);
bool writeXlsxCoreProperties(COOXPackage& package);
bool writeXlsxWorkbook(COOXPackage& package, const std::vector<std::string>& sheetNames);
bool writeXlsxWorkbookRelationships(COOXPackage& package, int sheetCount);
/// `imageKinds`: the COOXImageKind of every stored picture.
bool writeXlsxContentTypes(COOXPackage& package, int sheetCount,
                           const std::vector<int>& imageKinds);

/// "xl/worksheets/sheet" + number + ".xml", `number` 1-based.
std::string xlsxSheetPart(int number);

} // namespace veldar
