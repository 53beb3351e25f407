/*
 * Checks the page-range text of a job and the size text shown for a file, using tables of inputs
 * and expected results. PageSelection is checked for how it sorts typed selections into valid, out
 * of range or not a selection. It is also checked for how it swaps the translated word for all
 * pages with the stored form, and for how it cuts stored text to fit its field on a character
 * boundary. fileSizeText is checked at each unit boundary.
 */
#include "app/joblist/PageSelection.h"
#include "app/joblist/SizeText.h"

#include <gtest/gtest.h>

using namespace veldar;

namespace {

// Passed as the localized word for all pages; the cases show only this exact spelling counts,
// since lower-case "all" is not a selection.
const QString kAll = QStringLiteral("All");

TEST(PageSelectionTest, TellsNonSelectionsFromPagesOutOfRange)
{
    using V = PageSelection::Verdict;
    struct Case
    {
        const char* text;
        int pages;
        V verdict;
    };
    // Reversed ranges such as 5-3 and chained ones such as 1-2-3 pass, while a page count of -1
    // makes even page 1 out of range; malformed text is NotSelection whatever the count.
    const Case cases[] = {
        {"All", 5, V::Valid},         {"1, 3-5", 5, V::Valid},     {"5", 5, V::Valid},
        {" 2 , 4 ", 5, V::Valid},     {"5-3", 5, V::Valid},        {"1-2-3", 5, V::Valid},
        {"0", 5, V::OutOfRange},      {"6", 5, V::OutOfRange},     {"2-9", 5, V::OutOfRange},
        {"1", -1, V::OutOfRange},     {"1-", 5, V::NotSelection},  {"-2", 5, V::NotSelection},
        {"1,,2", 5, V::NotSelection}, {"a", 5, V::NotSelection},   {"abc", 5, V::NotSelection},
        {"", 5, V::NotSelection},     {"1,", 5, V::NotSelection},  {"1.5", 5, V::NotSelection},
        {"all", 5, V::NotSelection},  {"9,x", 5, V::NotSelection},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(PageSelection::check(text, c.pages, kAll), c.verdict)
            << '"' << c.text << "\" of " << c.pages;
        // isValid must agree with check: true exactly when the verdict is Valid.
        EXPECT_EQ(PageSelection::isValid(text, c.pages, kAll), c.verdict == V::Valid);
    }
}

TEST(PageSelectionTest, StoresAllOrTheTextWithinTheField)
{
    const QString translatedAll = QStringLiteral("全部");
    // The translated word is stored as the fixed text All, and display maps both All and an empty
    // stored value back to the translated word.
    EXPECT_EQ(PageSelection::store(translatedAll, translatedAll), QByteArray("All"));
    EXPECT_EQ(PageSelection::store(QStringLiteral("1,3-5"), translatedAll), QByteArray("1,3-5"));
    EXPECT_EQ(PageSelection::display("All", translatedAll), translatedAll);
    EXPECT_EQ(PageSelection::display("", translatedAll), translatedAll);
    EXPECT_EQ(PageSelection::display("2-4", translatedAll), QStringLiteral("2-4"));

    // 1022 ASCII bytes then a three-byte character: the character does not fit and goes whole.
    const QString longText = QString(1022, QLatin1Char('1')) + QStringLiteral("€€");
    const QByteArray stored = PageSelection::store(longText, kAll);
    EXPECT_EQ(stored.size(), 1022);
    // Round-tripping through UTF-8 unchanged shows the cut left no partial character behind.
    EXPECT_EQ(QString::fromUtf8(stored).toUtf8(), stored);
}

TEST(SizeTextTest, PicksTheUnit)
{
    // Units switch at powers of 1024 with two decimals, so 1536 gives 1536/1024 = 1.50KB;
    // 1073741824 bytes and above give empty text.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0B"},
        {1023, "1023B"},
        {1024, "1.00KB"},
        {1536, "1.50KB"},
        {1048575, "1024.00KB"},
        {1048576, "1.00MB"},
        {10 * 1048576 + 524288, "10.50MB"},
        {1073741823, "1024.00MB"},
        {1073741824, ""},
        {5LL * 1073741824, ""},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(fileSizeText(bytes), QLatin1String(text)) << bytes;
}

} // namespace
