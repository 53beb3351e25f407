/*
 * Owns the pages and the shared attribute tables, de-duplicating attributes through addUnique.
 * Every page refers to the one frame counter, so frame ids are unique across the document. The
 * monitor calls do nothing while no monitor is set.
 */
#include "layoutmodel/COOXDocument.h"

#include "layoutmodel/AddUnique.h"
#include "layoutmodel/COOXMonitor.h"

#include <algorithm>

namespace veldar {

namespace {

constexpr int kNoPackage = 238;

} // namespace

COOXDocument::COOXDocument(int pageCount)
{
    // Clamped so a negative count does not turn into a huge reserve; the loop then makes no pages.
    pages.reserve(std::max(pageCount, 0));
    for (int i = 0; i < pageCount; ++i)
        pages.push_back(std::make_unique<CPageInfo>(frameCounter_));
}

COOXDocument::~COOXDocument() = default;

int COOXDocument::Save(const QString&)
{
    return kNoPackage;
}

bool COOXDocument::cancelled() const
{
    return monitor_ && monitor_->cancelled();
}

void COOXDocument::pageWritten(int done) const
{
    if (monitor_) monitor_->pagesWritten(done, static_cast<int>(pages.size()));
}

int COOXDocument::AddTextAttr(const CTextAttrInfo& attr)
{
    return addUnique(textAttrs, attr);
}

int COOXDocument::AddParaAtt(const CParaAtt& attr)
{
    return addUnique(paraAtts, attr);
}

} // namespace veldar
