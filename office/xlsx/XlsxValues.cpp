/*
 * Formats the values that SpreadsheetML parts write as text; each function returns a new string
 * built in a small stack buffer.
 */
#include "office/xlsx/XlsxValues.h"

#include <charconv>
#include <cstdio>

namespace veldar {

namespace {

constexpr int kFixedDecimals = 6;
constexpr int kLetters = 26;

} // namespace

std::string xlsxFixed(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, kFixedDecimals);
    return std::string(buffer, result.ptr);
}

std::string xlsxNumber(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string xlsxOpaqueColor(uint32_t rgb)
{
    // The top byte of the input is dropped: 0x12345678 gives "FF345678".
    return xlsxArgb(0xFF000000u | (rgb & 0xFFFFFFu));
}

std::string xlsxArgb(uint32_t argb)
{
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%08X", argb);
    return buffer;
}

std::string xlsxCellReference(int row, int col)
{
    std::string letters;
    // The letters form a base-26 number with no zero: for row 0, column 27, n = 28 gives 'B', then
    // n = 1 gives 'A', so the result is "AB1".
    for (int n = col + 1; n > 0; n = (n - 1) / kLetters)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % kLetters));
    return letters + std::to_string(row + 1);
}

} // namespace veldar
