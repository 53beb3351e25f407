/*
 * Frame ids come from the document's shared counter: with it at 4, AddFrame(2) on an empty page
 * makes ids 5 and 6 and returns 1; ResetFrames does not rewind it.
 */
#include "layoutmodel/CPageInfo.h"

namespace veldar {

int CPageInfo::AddFrame(int count)
{
    if (count <= 0) return -1;
    for (int i = 0; i < count; ++i) {
        auto frame = std::make_unique<CFrameInfo>();
        frame->id = ++*frameCounter_;
        frames.push_back(std::move(frame));
    }
    return static_cast<int>(frames.size()) - 1;
}

void CPageInfo::ResetFrames(int count)
{
    frames.clear();
    AddFrame(count);
}

} // namespace veldar
