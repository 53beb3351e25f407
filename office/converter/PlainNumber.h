#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veldar {

/// A cell text that can only be read as a number, and the number format that shows the value
/// as the same text again, so that a spreadsheet can compute with it.
///
/// Plainly a number: an optional "-", digits with "," between groups of three as thousands
/// separators, an optional "." and decimals, an optional "%" (or " %"); or the same without
/// sign in parentheses (an accounting negative). Anything with a second reading stays text:
/// leading zeros ("007"), more than 15 significant digits (identifiers), a "," group that is
/// not three digits, more than one "." (dates, versions), other characters.
struct PlainNumber
{
    double value = 0;   ///< "12 %" is 0.12
    std::string format; ///< "#,##0.00", "0 %", "#,##0;(#,##0)" …

    /// The number `text` plainly is (surrounding spaces ignored), or nothing.
    static std::optional<PlainNumber> read(std::u16string_view text);
};

} // namespace veldar
