#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace veldar {

/// The width of `text` set in `family` (its bold or italic face as asked) as readers set it
/// without kerning, a share of the font size. Known for the families Office documents name
/// most (Times New Roman, Arial, Courier New, Calibri, Cambria) and Latin text; nothing for
/// other families or when a character is not covered.
std::optional<float> officeTextWidth(const QString& family, bool bold, bool italic,
                                     std::u16string_view text);

} // namespace veldar
