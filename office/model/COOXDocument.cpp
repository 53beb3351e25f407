/*
 * Builds a document with a fixed number of pages, each made with the shared frame counter. Text
 * and paragraph attributes are collected into tables that lines refer to by index.
 */
#include "office/model/COOXDocument.h"

#include "office/model/AddUnique.h"

#include <algorithm>

namespace veldar {

namespace {

constexpr int kNoPackage = 238;

} // namespace

COOXDocument::COOXDocument(int pageCount)
{
    // std::max stops a negative pageCount from reaching reserve as a huge size_t. With a negative
    // count the loop then adds no pages.
    pages.reserve(std::max(pageCount, 0));
    for (int i = 0; i < pageCount; ++i)
        pages.push_back(std::make_unique<CPageInfo>(frameCounter_));
}

COOXDocument::~COOXDocument() = default;

int COOXDocument::Save(const QString&)
{
    return kNoPackage;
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
