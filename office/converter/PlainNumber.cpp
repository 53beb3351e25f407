/*
 * Decides whether a cell text reads as exactly one number and, if so, builds a number format that
 * shows the value as the same text. read trims the text, strips a minus or accounting parentheses
 * and a percent suffix, and readMagnitude checks the rest digit by digit while copying the digits
 * without separators into a Magnitude. std::from_chars then parses those digits, and formatOf
 * rebuilds the format from whether the text used grouping and how many decimals it had.
 */
#include "office/converter/PlainNumber.h"

#include <charconv>

namespace veldar {

namespace {

// A double keeps 15 significant decimal digits exactly; longer digit strings are account
// numbers and other identifiers that a number would round.
constexpr int kMaxSignificantDigits = 15;
constexpr int kThousandsGroup = 3;

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Only space, tab and no-break space are stripped; a line feed stays and makes the text fail.
std::u16string_view trimmed(std::u16string_view text)
{
    const auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// The digits of a magnitude such as "1,234.50": integer digits with or without thousands
// separators, then decimals. `digits` receives them without separators, with the point.
struct Magnitude
{
    std::string digits;
    bool grouped = false;
    int decimals = 0;
};

// `group` counts digits since the last comma. "1,234" passes with digits "1234"; "12,34" fails on
// its short last group, "1234,567" on a first group over three, ",5" on an empty one. On success
// `text` keeps what follows the integer part.
bool readIntegerPart(std::u16string_view& text, Magnitude& m)
{
    size_t group = 0;
    size_t i = 0;
    for (; i < text.size() && (isDigit(text[i]) || text[i] == u','); ++i) {
        if (text[i] == u',') {
            // The first group may be short, every later one has exactly three digits.
            if (group == 0 || (m.grouped && group != kThousandsGroup) || group > kThousandsGroup)
                return false;
            m.grouped = true;
            group = 0;
            continue;
        }
        m.digits += static_cast<char>(text[i]);
        ++group;
    }
    if (group == 0 || (m.grouped && group != kThousandsGroup)) return false;
    text.remove_prefix(i);
    return !(m.digits.size() > 1 && m.digits.front() == '0'); // "007" is a code
}

// Everything must be consumed, so "1.2.3" fails on its second point and "5." fails for lack of
// decimals.
bool readMagnitude(std::u16string_view text, Magnitude& m)
{
    if (!readIntegerPart(text, m)) return false;
    if (!text.empty() && text.front() == u'.') {
        text.remove_prefix(1);
        m.digits += '.';
        while (!text.empty() && isDigit(text.front())) {
            m.digits += static_cast<char>(text.front());
            text.remove_prefix(1);
            ++m.decimals;
        }
        if (m.decimals == 0) return false;
    }
    return text.empty();
}

// Leading zeros and the point do not count, trailing zeros do: "0.0012" has 2, "100.50" has 5.
int significantDigits(const std::string& digits)
{
    int count = 0;
    bool leading = true;
    for (char c : digits) {
        if (c == '.') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++count;
    }
    return count;
}

// Example: "1,234.50" gives "#,##0.00", "42" gives "0".
std::string formatOf(const Magnitude& m)
{
    std::string format = m.grouped ? "#,##0" : "0";
    if (m.decimals > 0) format += "." + std::string(static_cast<size_t>(m.decimals), '0');
    return format;
}

} // namespace

std::optional<PlainNumber> PlainNumber::read(std::u16string_view text)
{
    text = trimmed(text);
    bool negative = false;
    bool accounting = false;
    // Parentheses need something inside, and a minus inside them is not stripped, so "(-5)" stays
    // text.
    if (text.size() > 2 && text.front() == u'(' && text.back() == u')') {
        accounting = negative = true;
        text = text.substr(1, text.size() - 2);
    } else if (!text.empty() && text.front() == u'-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::u16string_view percent;
    // " %" is tried first so that "12 %" keeps its space in the format; it reads as 0.12 with
    // format "0 %". A lone "%" is not stripped, since the suffix must leave something before it.
    for (std::u16string_view suffix : {u" %", u"%"}) {
        if (text.size() > suffix.size() && text.ends_with(suffix)) {
            percent = suffix;
            text.remove_suffix(suffix.size());
            break;
        }
    }

    Magnitude m;
    if (!readMagnitude(text, m) || significantDigits(m.digits) > kMaxSignificantDigits)
        return std::nullopt;
    PlainNumber number;
    const auto [end, error] =
        std::from_chars(m.digits.data(), m.digits.data() + m.digits.size(), number.value);
    if (error != std::errc() || end != m.digits.data() + m.digits.size()) return std::nullopt;
    // A negative zero shows as "0": its sign would be lost.
    if (negative && number.value == 0) return std::nullopt;

    std::string shown = formatOf(m);
    if (!percent.empty()) {
        shown += percent == u"%" ? "%" : " %";
        number.value /= 100;
    }
    if (negative) number.value = -number.value;
    // Example: "(1,234)" gives -1234 with format "#,##0;(#,##0)", the second section showing
    // negatives in parentheses.
    number.format = accounting ? shown + ";(" + shown + ")" : shown;
    return number;
}

} // namespace veldar
