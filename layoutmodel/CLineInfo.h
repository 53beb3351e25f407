#pragma once

#include "common/CRect.h"
#include "layoutmodel/COOXImage.h"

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

    uint8_t behindText = 1;            ///< pictures: 1 = behind the text
    int32_t paraAtt = 0;               ///< index into the document's paragraph table
    std::vector<std::u16string> texts; ///< text pieces in order
    std::vector<int32_t> textAttrIdx;  ///< per piece, index into the text table
    /// Per piece, where the page puts its left edge (twips from the frame's left); -1 where
    /// the text simply follows what comes before it. Writers whose readers may not honour the
    /// TAB grid place text by it.
    std::vector<int32_t> textLeft;
    /// Per piece, hundredths of a point added after each of its characters (0 = none): the
    /// word gaps of a justified line are as wide as on the page.
    std::vector<int32_t> textSpacing;
    std::unique_ptr<COOXImage> picture; ///< set on a picture line
    std::unique_ptr<CTableInfo> table;  ///< set on a table line
    CRect rect{0, 0, -32767, -32767};   ///< pictures: rectangle on the page, twips

    void addPiece(std::u16string text, int32_t attr, int32_t left = -1, int32_t spacing = 0)
    {
        texts.push_back(std::move(text));
        textAttrIdx.push_back(attr);
        textLeft.push_back(left);
        textSpacing.push_back(spacing);
    }
    /// The left edge of piece `i`, -1 when unknown.
    int32_t leftOf(size_t i) const { return i < textLeft.size() ? textLeft[i] : -1; }
    /// The character spacing of piece `i`.
    int32_t spacingOf(size_t i) const { return i < textSpacing.size() ? textSpacing[i] : 0; }
};

} // namespace veldar
