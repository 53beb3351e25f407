#pragma once

#include <cstdint>
#include <string>

namespace veldar {

// How SpreadsheetML parts spell numbers, colours and cell positions. Independent of the
// process locale (a reader in any language must read the same digits).

/// Six decimals, as printf's "%f" in the C locale: 10 → "10.000000".
std::string xlsxFixed(double value);
/// The shortest text that reads back as `value` ("1234.5", "-0.12").
std::string xlsxNumber(double value);
/// An opaque colour from 0xRRGGBB: "FF" and six upper-case hexadecimal digits.
std::string xlsxOpaqueColor(uint32_t rgb);
/// A colour as stored, 0xAARRGGBB: eight upper-case hexadecimal digits.
std::string xlsxArgb(uint32_t argb);
/// The "A1" reference of a 0-based position.
std::string xlsxCellReference(int row, int col);

} // namespace veldar
