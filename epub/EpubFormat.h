#pragma once

#include <cstdint>
#include <string>

namespace veldar {

// How numbers and names are spelled in a book's parts.

/// Points per em of the book's lengths: 1 em = 16 pt.
inline constexpr double kEmPerPoint = 0.0625;

/// `value` with six decimals, always with a full stop ("%f" in the C locale).
std::string fixed6(double value);
/// A CSS length of `points` in em ("1.500000em").
std::string emLength(double points);
/// A colour 0xRRGGBB as six upper-case hexadecimal digits.
std::string hexColor(uint32_t rgb);
/// "page-" and the page number with at least three digits ("page-007", "page-1234").
std::string pageLabel(int number);
/// The same with a counter of images ("img-001").
std::string imageLabel(int number);

} // namespace veldar
