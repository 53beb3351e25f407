#include "app/joblist/PageSelection.h"
#include "app/joblist/SizeText.h"

#include <gtest/gtest.h>

using namespace veldar;

namespace {

const QString kAll = QStringLiteral("All");

TEST(PageSelectionTest, ValidatesAgainstThePageCount)
{
    struct Case
    {
        const char* text;
        int pages;
        bool valid;
    };
    const Case cases[] = {
        {"All", 5, true},  {"1, 3-5", 5, true}, {"5", 5, true},     {" 2 , 4 ", 5, true},
        {"5-3", 5, true},  {"1-2-3", 5, true},  {"0", 5, false},    {"6", 5, false},
        {"1-", 5, false},  {"-2", 5, false},    {"1,,2", 5, false}, {"a", 5, false},
        {"", 5, false},    {"1,", 5, false},    {"2-9", 5, false},  {"1", -1, false},
        {"1.5", 5, false}, {"all", 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageSelection::isValid(QString::fromUtf8(c.text), c.pages, kAll), c.valid)
            << '"' << c.text << "\" of " << c.pages;
}

TEST(PageSelectionTest, StoresAllOrTheTextWithinTheField)
{
    const QString translatedAll = QStringLiteral("全部");
    EXPECT_EQ(PageSelection::store(translatedAll, translatedAll), QByteArray("All"));
    EXPECT_EQ(PageSelection::store(QStringLiteral("1,3-5"), translatedAll), QByteArray("1,3-5"));
    EXPECT_EQ(PageSelection::display("All", translatedAll), translatedAll);
    EXPECT_EQ(PageSelection::display("", translatedAll), translatedAll);
    EXPECT_EQ(PageSelection::display("2-4", translatedAll), QStringLiteral("2-4"));

    // 1022 ASCII bytes then a three-byte character: the character does not fit and goes whole.
    const QString longText = QString(1022, QLatin1Char('1')) + QStringLiteral("€€");
    const QByteArray stored = PageSelection::store(longText, kAll);
    EXPECT_EQ(stored.size(), 1022);
    EXPECT_EQ(QString::fromUtf8(stored).toUtf8(), stored);
}

TEST(SizeTextTest, PicksTheUnit)
{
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
