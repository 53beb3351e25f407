#pragma once

#include "common/OutputPath.h"
#include "common/PageRecords.h"
#include "common/Units.h"

#include <QString>

#include <atomic>
#include <optional>
#include <vector>

extern "C" {
#include <mupdf/fitz.h>
}

namespace veldar {

class MarkedDisplayList;

/// Renders each picture region of a page at 150 dpi (or the resolution asked for), as its own
/// small picture: kept in memory as a JPEG with the region, or, when pictures are the output,
/// saved as a file of the output.
class PictureSaver
{
public:
    /// Pictures are rendered at this resolution whatever the page's: it keeps them small.
    static constexpr float kPictureDpi = units::kPictureDpi;

    struct Settings
    {
        float dpi = 300;   ///< the page's resolution, for the regions' pixel rectangles
        float pictureDpi = kPictureDpi; ///< the pictures' own resolution
        /// Where the files go when pictures are the output; unset: they stay in memory
        /// (`PictureRegion::picture`), as JPEG.
        std::optional<OutputPath> folder;
        QString baseName;  ///< "<base>-<page>(<i>).<ext>"; empty: "bg<page><i+2>.<ext>"
        QString extension = QStringLiteral("jpg"); ///< of files in `folder`
        int pageNumber = 1;
        bool keepOutOfBackground = true;
        /// Text items drawn over the pictures they cross (text that the page's lines cannot
        /// hold, which would otherwise disappear under an opaque picture). Not owned.
        const std::vector<int>* textOnTop = nullptr;
        /// Draw all the page shows in the picture's area but its text, not the picture's own
        /// items alone: an opaque picture over a shading or a coloured box hides none of it.
        bool pageBeneath = false;
    };

    PictureSaver(fz_context* ctx, Settings settings,
                 const std::atomic<unsigned char>* cancel = nullptr);

    /// Saves `regions` in order and fills in their pictures and pixel rectangles.
    /// Throws MuError ("extractImageInPage stoped.", "cannot save image", encoder errors).
    void save(MarkedDisplayList& list, std::vector<PictureRegion>& regions) const;

    /// The file name of the region with 0-based index `index`.
    QString fileName(int index) const;

private:
    void render(MarkedDisplayList& list, PictureRegion& region, const QString& name) const;

    fz_context* ctx_;
    Settings settings_;
    const std::atomic<unsigned char>* cancel_;
};

} // namespace veldar
