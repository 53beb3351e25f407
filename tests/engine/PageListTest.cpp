/*
 * Checks ConvEngine::BuildPageList, which turns a selection string and a page count into a sorted
 * list without duplicates and returns its length. A refused selection returns 0 and leaves the
 * list empty.
 */
#include "engine/ConvEngine.h"

#include <gtest/gtest.h>

using veldar::ConvEngine;

namespace {

struct SelectionCase
{
    const char* selection;
    int total;
    std::vector<int> pages; // empty: the selection is refused
};

void PrintTo(const SelectionCase& c, std::ostream* os)
{
    *os << '"' << c.selection << "\" of " << c.total;
}

class PageListTest : public ::testing::TestWithParam<SelectionCase>
{
};

TEST_P(PageListTest, BuildsTheSortedUniqueList)
{
    const SelectionCase& c = GetParam();
    std::vector<int> pages;
    const int n = ConvEngine::BuildPageList(c.selection, c.total, pages);
    EXPECT_EQ(n, static_cast<int>(c.pages.size()));
    EXPECT_EQ(pages, c.pages);
}

// Reversed ranges count, "-" means the last page, and "-5" runs from 5 to the end. Empty items, 0,
// pages past the end, lower-case "all", an overflowing number and an empty string are all refused.
INSTANTIATE_TEST_SUITE_P(
    Selections, PageListTest,
    ::testing::Values(SelectionCase{"All", 3, {1, 2, 3}}, SelectionCase{"3-1", 3, {1, 2, 3}},
                      SelectionCase{"2,2,1-2", 3, {1, 2}}, SelectionCase{"5-", 7, {5, 6, 7}},
                      SelectionCase{"-", 7, {7}}, SelectionCase{"-5", 7, {5, 6, 7}},
                      SelectionCase{"1,3,5-7", 9, {1, 3, 5, 6, 7}},
                      SelectionCase{" 2", 3, {2}}, SelectionCase{"1,,3", 3, {}},
                      SelectionCase{"1,3,", 3, {}}, SelectionCase{"0", 3, {}},
                      SelectionCase{"8", 7, {}}, SelectionCase{"2-9", 7, {}},
                      SelectionCase{"all", 3, {}}, SelectionCase{"x", 3, {}},
                      SelectionCase{"99999999999999999999", 3, {}}, SelectionCase{"", 3, {}}));

} // namespace

// A damaged file can claim millions of pages; listing them must take as long as the list.
TEST(PageList, ListsTheManyPagesOfALongDocumentAtOnce)
{
    // Ranges covering all four million pages, and repeating them, still give one entry per page.
    constexpr int kPages = 4000000;
    std::vector<int> pages;
    EXPECT_EQ(ConvEngine::BuildPageList("All,1-4000000,-2", kPages, pages), kPages);
    EXPECT_EQ(pages.front(), 1);
    EXPECT_EQ(pages.back(), kPages);
}
