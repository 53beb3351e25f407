#pragma once

#include "engine/ConvEngine.h"
#include "engine/OutputTarget.h"
#include "engine/assembly/PageAssembler.h"
#include "engine/assembly/PageBuilder.h"
#include "engine/assembly/PictureRecogniser.h"

#include <functional>
#include <string>
#include <vector>

namespace veldar::test {

/// One call the page assembly made on its builder.
struct BuilderCall
{
    enum Kind
    {
        BeginPage,
        AddImage,
        AddTable,
        AddTextFlow,
        AddTextBlock
    } kind = BeginPage;
    PixelRect rect;           ///< page box, picture, band; the table band's left in `rect.left`
    float resolution = 0;     ///< BeginPage, AddImage, AddTable
    uint8_t behindText = 0;   ///< AddImage
    EncodedPicture picture;   ///< AddImage
    bool lastRegion = false;  ///< AddTextFlow
    CRect twips;              ///< AddTextBlock
    float scale = 0;          ///< AddTextBlock
    std::u16string text;      ///< the text entries' spans, lines separated by '\n'
    float progress = 0;       ///< the job's progress value when the call came
};

/// A builder that records what it is asked to do and can run a hook on every call (to cancel
/// the job, say).
class RecordingBuilder : public PageBuilder
{
public:
    void BeginPage(int position, float resolution, int width, int height) override;
    bool AddImage(const PixelRect& rect, float resolution, const EncodedPicture& picture,
                  uint8_t behindText) override;
    bool AddTable(const TableInput& table, int leftPx, float resolution) override;
    bool AddTextFlow(const std::vector<TextLine>& lines, const std::vector<GridCell>& refs,
                     const PixelRect& band, bool isLastRegion) override;
    bool AddTextBlock(const std::vector<TextLine>& lines, const std::vector<GridCell>& refs,
                      const CRect& rectTwips, float scale) override;

    std::vector<BuilderCall> calls;
    /// The running job's, while runWordPages runs: each call records its progress.
    JobControl* control = nullptr;
    std::function<void(const BuilderCall&)> onCall;

    std::vector<BuilderCall> of(BuilderCall::Kind kind) const;
    /// All text the page handed over, flow and boxes, in call order.
    std::u16string allText() const;

private:
    void record(BuilderCall call);
};

/// Words in pictures without OCR: every picture it is asked about holds `words` (relative to
/// the picture, in pixels at the asked resolution).
class FakeRecogniser : public PictureRecogniser
{
public:
    bool RecogniseRegion(PictureRegion& region, const QByteArray& language,
                         std::vector<TextLine>& lines, bool regionRelative, float dpi,
                         float scale) override;

    std::vector<TextLine> words;
    bool fail = false;
    int asked = 0;
    float askedScale = 0;
};

/// What a job of Word pages did with a recording builder.
struct AssemblyRun
{
    int result = 0;
    std::vector<bool> pageResults;
    float progressAfter = 0;
    std::string error;
};

/// Runs every page of `pdf` through the Word page converter with `builder`.
AssemblyRun runWordPages(const std::string& pdf, RecordingBuilder& builder,
                         const ConvOptions& options = {}, PictureRecogniser* recogniser = nullptr);

} // namespace veldar::test
