#pragma once

namespace veldar {

class CCellStyleTables;
class COOXPackage;

/// Writes "xl/styles.xml": the number formats, fonts, fills, borders and cell formats of the
/// workbook's tables, in table order (cells refer to them by index). False when it cannot.
bool writeXlsxStyles(COOXPackage& package, const CCellStyleTables& tables);

} // namespace veldar
