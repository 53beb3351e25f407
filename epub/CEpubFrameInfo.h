#pragma once

#include "epub/CEpubLineInfo.h"

#include <memory>
#include <vector>

namespace veldar {

/// Kinds of CEpubFrameInfo.
enum CEpubFrameKind : int
{
    EpubFrameNew = 0,
    EpubFrameImage = 1,
    EpubFrameFlow = 3,
    EpubFrameBlock = 4,
    EpubFrameFlowTable = 5, ///< a flow frame that received a table
};

/// One frame of a book page: frame 0 holds the images, frame 1 the running text and tables,
/// frames 2 and up are positioned text blocks.
struct CEpubFrameInfo
{
    std::unique_ptr<CEpubLineInfo> currentLine;   ///< the line being filled, or null
    int left = 0, top = 0, right = 0, bottom = 0; ///< points
    int serial = 0;                               ///< 1-based within the book
    int kind = EpubFrameNew;
    std::vector<std::unique_ptr<CEpubLineInfo>> lines; ///< in output order

    /// Appends the current line, if any.
    void closeCurrentLine()
    {
        if (currentLine) lines.push_back(std::move(currentLine));
    }
};

} // namespace veldar
