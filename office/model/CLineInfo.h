#pragma once

#include "common/CRect.h"
#include "office/package/COOXImage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veldar {

struct CTableInfo;

/// One paragraph, one picture or one table of a frame.
///
/// A text piece that contains a TAB consists of TABs only: the converter makes such pieces to
/// reproduce horizontal gaps, and the writers turn each TAB into a run of its own.
struct CLineInfo
{
    CLineInfo();
    ~CLineInfo();

    uint8_t behindText = 1;             ///< pictures: 1 = behind the text
    int32_t paraAtt = 0;                ///< index into the document's paragraph table
    std::vector<std::u16string> texts;  ///< text pieces in order
    std::vector<int32_t> textAttrIdx;   ///< per piece, index into the text table
    std::unique_ptr<COOXImage> picture; ///< set on a picture line
    std::unique_ptr<CTableInfo> table;  ///< set on a table line
    CRect rect{0, 0, -32767, -32767};   ///< pictures: rectangle on the page, twips

    void addPiece(std::u16string text, int32_t attr)
    {
        texts.push_back(std::move(text));
        textAttrIdx.push_back(attr);
    }
};

} // namespace veldar
