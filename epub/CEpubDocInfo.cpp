/*
 * Keeps the book's page records, frames and de-duplicated run and paragraph tables, and hands
 * saving to EpubBookSaver.
 */
#include "epub/CEpubDocInfo.h"

#include "epub/EpubBookSaver.h"

#include <algorithm>

namespace veldar {

namespace {

// Linear search by operator==, so equal entries share one index: adding heights 12, 14 and 12
// gives indices 0, 1 and 0.
template <class T> int indexOrAppend(std::vector<T>& table, const T& value)
{
    const auto it = std::find(table.begin(), table.end(), value);
    if (it != table.end()) return static_cast<int>(it - table.begin());
    table.push_back(value);
    return static_cast<int>(table.size()) - 1;
}

} // namespace

CEpubDocInfo::CEpubDocInfo(int pageCount, bool withTitlePage) : hasTitlePage(withTitlePage)
{
    // A negative page count gives no page records; the title page, when asked for, is one extra
    // record at the end.
    const int records = std::max(pageCount, 0) + (withTitlePage ? 1 : 0);
    pages.reserve(static_cast<size_t>(records));
    for (int i = 0; i < records; ++i)
        pages.push_back(std::make_unique<CEpubPageInfo>());
    if (withTitlePage) pages.back()->isTitlePage = true;
}

CEpubDocInfo::~CEpubDocInfo() = default;

int CEpubDocInfo::AddTextAttr(const CEpubTextAttrInfo& attr)
{
    return indexOrAppend(textAttrs, attr);
}

int CEpubDocInfo::AddParagraph(double height)
{
    // Heights compare exactly, so 12.0 and 12.0001 get separate entries.
    return indexOrAppend(paragraphHeights, height);
}

CEpubPageInfo* CEpubDocInfo::page(int number)
{
    if (number < 1 || number > static_cast<int>(pages.size())) return nullptr;
    return pages[static_cast<size_t>(number - 1)].get();
}

CEpubFrameInfo& CEpubDocInfo::AddFrame(CEpubPageInfo& page, int kind)
{
    auto frame = std::make_unique<CEpubFrameInfo>();
    // Serials count across the whole book from 1, not per page.
    frame->serial = ++frameSerial_;
    frame->kind = kind;
    page.frames.push_back(std::move(frame));
    return *page.frames.back();
}

int CEpubDocInfo::SaveBook(const QString& outputPath, COOXMonitor* monitor)
{
    return EpubBookSaver(*this, monitor).save(outputPath);
}

} // namespace veldar
