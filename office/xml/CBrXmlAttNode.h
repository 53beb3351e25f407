#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veldar {

/// One attribute of an element: its qualified name and its value, kept escaped and in UTF-8.
class CBrXmlAttNode
{
public:
    explicit CBrXmlAttNode(std::string name) : name_(std::move(name)) {}

    /// Base for values set from numbers: 10, or 16 for colours (upper-case, at least six
    /// digits, so 0xFF00 is "00FF00").
    int numberBase = 10;

    void SetText(QStringView text);
    void SetText(std::string_view utf8);
    void SetNumber(long long value);
    /// Appends to the value (compound values such as a VML style).
    void AppendText(std::string_view utf8);
    void AppendNumber(long long value);
    /// Appends ';' or ','.
    void AppendSeparator(char separator);

    const std::string& name() const { return name_; }
    /// Null until a value is set.
    const std::optional<std::string>& value() const { return value_; }

private:
    std::string& valueText();

    std::string name_;
    std::optional<std::string> value_;
};

} // namespace veldar
