/*
 * Parameterised test of PlainNumber::read. Each case gives a text, the value it must read as and
 * the number format that shows it as written, or a null format when read must return nothing. The
 * cases split into texts with a single numeric reading and look-alikes such as leading zeros,
 * comma groups of the wrong size, dates, explicit signs, exponents and sixteen-digit strings.
 */
#include "office/converter/PlainNumber.h"

#include <gtest/gtest.h>

namespace veldar {
namespace {

struct NumberCase
{
    const char16_t* text;
    double value;
    const char* format; ///< null: the text stays text
};

class PlainNumbers : public testing::TestWithParam<NumberCase>
{
};

TEST_P(PlainNumbers, ReadOnlyWhatHasOneReading)
{
    const NumberCase& c = GetParam();
    const auto number = PlainNumber::read(c.text);
    // For text that must stay text, only the absence of a value is checked; `value` is ignored.
    if (!c.format) {
        EXPECT_FALSE(number.has_value());
        return;
    }
    ASSERT_TRUE(number.has_value());
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so values such as 12345678.9 compare
    // despite binary rounding.
    EXPECT_DOUBLE_EQ(number->value, c.value);
    EXPECT_EQ(number->format, c.format);
}

// "999999999999999" has 15 digits and reads as a number; "1234567890123456" has 16 and stays text.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainNumbers,
    testing::Values(
        // Numbers, with the format that shows them as written.
        NumberCase{u"1,234.50", 1234.5, "#,##0.00"}, NumberCase{u"-7", -7, "0"},
        NumberCase{u"12 %", 0.12, "0 %"}, NumberCase{u"12.5%", 0.125, "0.0%"},
        NumberCase{u"(1,200)", -1200, "#,##0;(#,##0)"}, NumberCase{u"0.05", 0.05, "0.00"},
        NumberCase{u" 42 ", 42, "0"}, NumberCase{u"1234567", 1234567, "0"},
        NumberCase{u"12,345,678.9", 12345678.9, "#,##0.0"}, NumberCase{u"0", 0, "0"},
        NumberCase{u"999999999999999", 999999999999999, "0"},
        // Text that looks like a number but has another reading.
        NumberCase{u"007", 0, nullptr}, NumberCase{u"0,123", 0, nullptr},
        NumberCase{u"1234567890123456", 0, nullptr}, NumberCase{u"1.2.3", 0, nullptr},
        NumberCase{u"12,34", 0, nullptr}, NumberCase{u"1,2345", 0, nullptr},
        NumberCase{u"1234,567", 0, nullptr}, NumberCase{u"12.05.2020", 0, nullptr},
        NumberCase{u"2020-05-12", 0, nullptr}, NumberCase{u"12/05/2020", 0, nullptr},
        NumberCase{u"", 0, nullptr}, NumberCase{u"-", 0, nullptr}, NumberCase{u"1.", 0, nullptr},
        NumberCase{u".5", 0, nullptr}, NumberCase{u"-0", 0, nullptr},
        NumberCase{u"(-5)", 0, nullptr}, NumberCase{u"1e5", 0, nullptr},
        NumberCase{u"+5", 0, nullptr}, NumberCase{u"123,", 0, nullptr},
        NumberCase{u"$12", 0, nullptr}, NumberCase{u"12 34", 0, nullptr}));

} // namespace
} // namespace veldar
