#pragma once

#include "common/PageRecords.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace veldar {

/// What a job that asks for OCR is told while no recogniser is built in.
inline constexpr char kOcrNotAvailable[] =
    "recognising pictures (OCR) is not available in this build";

/// Recognises the words of a picture region: the seam through which the page assembly reaches
/// OCR. Each word comes back as a text line of its own.
///
/// Called on the conversion thread; the implementation may move the progress value within the
/// current page span and must stop when the job's cancel flag is set.
class PictureRecogniser
{
public:
    virtual ~PictureRecogniser() = default;

    /// Appends the words of `region`'s picture, read in `language` (an OCR language code
    /// such as "eng"), to `lines`, in pixels at `dpi` divided by `scale`, relative to the
    /// region's top-left when `regionRelative` (else to the page's). A picture too large to
    /// be read as it is may be replaced by the smaller one that was read. False when
    /// recognition failed or was cancelled.
    virtual bool RecogniseRegion(PictureRegion& region, const QByteArray& language,
                                 std::vector<TextLine>& lines, bool regionRelative, float dpi,
                                 float scale) = 0;

    /// Whether the following recognitions read the pictures at their own resolution
    /// (slower, more words in large scans) rather than shrunk to a bounded size.
    virtual void setAccurate(bool accurate) { (void)accurate; }

    /// The font that words read in `language` are shown in.
    virtual std::string fontFor(const QByteArray& language) const
    {
        (void)language;
        return "Times New Roman";
    }

    /// Empty when `language` can be recognised; else why not, for the user (a missing
    /// language file, say), so that a job fails before its first page.
    virtual std::string problem(const QByteArray& language) const
    {
        (void)language;
        return {};
    }
};

} // namespace veldar
