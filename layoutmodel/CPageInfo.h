#pragma once

#include "layoutmodel/CFrameInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace veldar {

/// One page of the layout document. Owns its frames: frame 0 holds the pictures, frame 1 the
/// running text and tables, frames 2… are text boxes.
class CPageInfo
{
public:
    static constexpr int32_t kDefaultWidth = 11906; ///< A4 portrait, twips
    static constexpr int32_t kDefaultHeight = 16838;

    /// `frameCounter` is the document's counter of frames, which gives each frame its id.
    explicit CPageInfo(int32_t& frameCounter) : frameCounter_(&frameCounter) {}

    std::vector<std::unique_ptr<CFrameInfo>> frames;
    int32_t width = kDefaultWidth;
    int32_t height = kDefaultHeight;
    int32_t marginTop = 0, marginBottom = 0, marginLeft = 0, marginRight = 0;

    /// Appends `count` empty frames; returns the index of the last one, -1 when count is 0.
    int AddFrame(int count);
    /// Replaces all frames by `count` empty ones.
    void ResetFrames(int count);

    CFrameInfo* frame(size_t index) const
    {
        return index < frames.size() ? frames[index].get() : nullptr;
    }

private:
    int32_t* frameCounter_;
};

} // namespace veldar
