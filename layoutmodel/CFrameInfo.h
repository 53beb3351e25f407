#pragma once

#include "common/CRect.h"
#include "layoutmodel/CLineInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace veldar {

/// Frame kinds.
enum CFrameKind : uint8_t
{
    FrameEmpty = 0,
    FramePictures = 1, ///< frame 0: the page's pictures
    FrameText = 3,     ///< frame 1 holding running text
    FrameTextBox = 4,  ///< frames 2…: positioned text blocks
    FrameTable = 5,    ///< frame 1 holding tables
};

/// A part of a page: the picture frame, the flow frame, or a text box. Owns its lines.
struct CFrameInfo
{
    std::unique_ptr<CLineInfo> currentLine; ///< being filled; joins `lines` when closed
    CRect rect;                             ///< twips, relative to the page
    int32_t id = 0;                         ///< unique in the document, from 1
    std::vector<std::unique_ptr<CLineInfo>> lines;
    uint8_t kind = FrameEmpty;
    /// A text box one character wide whose text wraps into a column: vertical writing (slides;
    /// readers do not all set the vertical text direction upright).
    bool column = false;

    /// Moves the current line to the end of `lines`.
    void closeCurrentLine()
    {
        if (currentLine) lines.push_back(std::move(currentLine));
    }
};

} // namespace veldar
