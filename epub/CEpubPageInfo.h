#pragma once

#include "epub/CEpubFrameInfo.h"

#include <memory>
#include <vector>

namespace veldar {

/// One page record of a book.
struct CEpubPageInfo
{
    static constexpr int kImageFrame = 0;
    static constexpr int kFlowFrame = 1;

    bool isTitlePage = false;
    std::vector<std::unique_ptr<CEpubFrameInfo>> frames;
    int width = 11906, height = 16838; ///< points once BeginPage ran (A4 in twips before)
    int sizeCode = 4;                  ///< 11 once BeginPage ran; stored only
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;

    /// Whether BeginPage ran for the page (its image and flow frames exist).
    bool started() const { return frames.size() > kFlowFrame; }
};

} // namespace veldar
