/*
 * Checks officeTextWidth against a table of cases. For a known family and style, it returns the
 * text's width in ems: each expected value is a sum of per-character figures divided by 2048. For
 * an unknown family, or text with any character outside its table, it returns nothing rather than
 * a partial sum.
 */
#include "layoutmodel/flow/OfficeFontWidths.h"

#include <gtest/gtest.h>

#include <optional>

namespace veldar {
namespace {

TEST(OfficeFontWidths, KnownFacesMeasureLatinTextAndNothingElse)
{
    struct Case
    {
        const char* name;
        const char* family;
        bool bold, italic;
        std::u16string text;
        std::optional<float> ems;
    } cases[] = {
        {"Times", "Times New Roman", false, false, u"ab", (909 + 1024) / 2048.0f},
        {"Times bold", "Times New Roman", true, false, u"ab", (1024 + 1139) / 2048.0f},
        {"Courier, accented", "Courier New", false, true, u"\u00e9t\u00e9", 3 * 1229 / 2048.0f},
        {"Arial, dash and quotes", "Arial", false, false, u"\u2013\u201c\u201d",
         (1139 + 2 * 682) / 2048.0f},
        {"not a known family", "Georgia", false, false, u"ab", std::nullopt},
        {"a letter not covered", "Arial", false, false, u"a\u4e00", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<float> ems = officeTextWidth(c.family, c.bold, c.italic, c.text);
        // Presence is compared first and asserted, so a case whose result is missing stops before
        // either optional is dereferenced.
        ASSERT_EQ(ems.has_value(), c.ems.has_value()) << c.name;
        if (ems) {
            EXPECT_FLOAT_EQ(*ems, *c.ems) << c.name;
        }
    }
}

} // namespace
} // namespace veldar
