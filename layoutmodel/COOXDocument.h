#pragma once

#include "layoutmodel/CPageInfo.h"
#include "layoutmodel/CParaAtt.h"
#include "layoutmodel/CTextAttrInfo.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace veldar {

class COOXMonitor;

/// The layout document that the page-to-document converter fills and the Office writers
/// walk: pages made of frames, frames made of lines, lines made of text pieces, with the
/// paragraph and text attributes in shared tables. Owns everything it holds.
///
/// The attribute tables only grow, so an index stays valid for the document's life.
/// Not thread-safe; used on the conversion thread only.
class COOXDocument
{
public:
    /// Creates `pageCount` pages of the default size.
    explicit COOXDocument(int pageCount);
    virtual ~COOXDocument();
    COOXDocument(const COOXDocument&) = delete;
    COOXDocument& operator=(const COOXDocument&) = delete;

    /// Writes the document as a package at `path`. 1 on success, else a save error code
    /// (238: no package was produced, 239: the package was too small or the output could not
    /// be replaced). The model itself has no format, so it produces nothing.
    virtual int Save(const QString& path);

    /// The index of an equal attribute when there is one, otherwise of the appended one.
    int AddTextAttr(const CTextAttrInfo& attr);
    int AddParaAtt(const CParaAtt& attr);

    /// Asked before every page and line a writer writes; told about every page written. Not
    /// owned; may be null.
    void SetMonitor(COOXMonitor* monitor) { monitor_ = monitor; }
    /// Whether the monitor asks to stop the save.
    bool cancelled() const;
    /// Tells the monitor that `done` pages are written.
    void pageWritten(int done) const;

    CPageInfo* page(int index) const
    {
        return index >= 0 && index < static_cast<int>(pages.size()) ? pages[index].get() : nullptr;
    }

    int32_t slideWidthEmu = 0;  ///< PowerPoint: largest page width seen, EMU
    int32_t slideHeightEmu = 0; ///< PowerPoint: largest page height seen, EMU
    CPageInfo* currentPage = nullptr;
    CFrameInfo* currentFrame = nullptr;
    std::vector<std::unique_ptr<CPageInfo>> pages;
    std::vector<CParaAtt> paraAtts;
    std::vector<CTextAttrInfo> textAttrs;

private:
    int32_t frameCounter_ = 0;
    COOXMonitor* monitor_ = nullptr;
};

} // namespace veldar
