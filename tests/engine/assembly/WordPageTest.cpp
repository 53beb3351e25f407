// Word pages through the engine with a recording builder: what the page assembly hands over,
// in which order, and how a page ends early.

#include "tests/engine/assembly/AssemblyTestSupport.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/support/PdfBuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace veldar::test {
namespace {

const Draw draw;
constexpr int kLetterWidthPx = 2550, kLetterHeightPx = 3300; // at 300 dpi

// A diamond, filled and outlined (y down, points): a shape, and no ruling lines.
std::string shape(float x, float y, float w, float h)
{
    const float top = draw.pageHeight - y, bottom = draw.pageHeight - y - h;
    const float midX = x + w / 2, midY = (top + bottom) / 2;
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "0.9 0.9 1 rg 0 0 0 RG %.1f %.1f m %.1f %.1f l %.1f %.1f l %.1f %.1f l h B\n",
                  midX, bottom, x + w, midY, midX, top, x, midY);
    return buf;
}

std::string picture(const std::string& name, float x, float y, float w, float h)
{
    char buf[120];
    std::snprintf(buf, sizeof buf, "q %.1f 0 0 %.1f %.1f %.1f cm /%s Do Q\n", w, h, x,
                  draw.pageHeight - y - h, name.c_str());
    return buf;
}

class WordPage : public testing::Test
{
protected:
    std::string save(PdfBuilder& pdf) const
    {
        const std::string path = dir.file("page.pdf");
        pdf.save(path);
        return path;
    }
    static bool scratchHoldsNoPictures()
    {
        return QDir(ConvEngine::TempFolderPath()).entryList({"*.jpg"}, QDir::Files).isEmpty();
    }

    TempDir dir;
    RecordingBuilder builder;
};

TEST_F(WordPage, HandsOverBackgroundPicturesFlowAndBoxesInOrder)
{
    PdfBuilder pdf;
    const std::string under = pdf.image(20, 10, 200, 60, 60);
    const std::string apart = pdf.image(20, 10, 60, 60, 200);
    pdf.page(draw.text(72, 60, "Heading of the page", 14) + shape(300, 200, 240, 120) +
             draw.text(375, 262, "In the shape") + picture(under, 72, 400, 200, 100) +
             draw.text(80, 450, "Caption over the picture") + picture(apart, 400, 650, 100, 50));
    const AssemblyRun run = runWordPages(save(pdf), builder);
    ASSERT_EQ(run.result, ResultConverted) << run.error;

    using K = BuilderCall;
    std::vector<K::Kind> kinds;
    for (const BuilderCall& c : builder.calls)
        kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K::Kind>{K::BeginPage, K::AddImage, K::AddImage, K::AddImage,
                                           K::AddImage, K::AddTextFlow, K::AddTextBlock}));
    const BuilderCall& page = builder.calls[0];
    EXPECT_EQ(page.rect, (PixelRect{0, 0, kLetterWidthPx, kLetterHeightPx}));
    EXPECT_EQ(page.resolution, 300);

    const auto images = builder.of(K::AddImage);
    // The background covers the page, behind the text.
    EXPECT_EQ(images[0].rect, page.rect);
    EXPECT_EQ(images[0].behindText, 1);
    // Then the pictures in drawing order: the shape in front (its text goes into a box on
    // top of it), the picture under the caption behind, the lone picture in front.
    EXPECT_EQ(images[1].behindText, 0);
    EXPECT_EQ(images[2].behindText, 1);
    EXPECT_EQ(images[3].behindText, 0);
    for (const BuilderCall& c : images)
        EXPECT_FALSE(c.picture.empty());
    EXPECT_TRUE(scratchHoldsNoPictures());

    const BuilderCall flow = builder.of(K::AddTextFlow).front();
    EXPECT_TRUE(flow.lastRegion);
    EXPECT_EQ(flow.text, u"Heading of the page\nCaption over the picture");
    const BuilderCall box = builder.of(K::AddTextBlock).front();
    EXPECT_EQ(box.text, u"In the shape");
    EXPECT_EQ(box.scale, 1);
    // The text box lies where the shape's picture does, in twips.
    const PixelRect shapeRect = images[1].rect;
    EXPECT_EQ(box.twips, (CRect{static_cast<int>(shapeRect.left * 4.8 + 0.5),
                                static_cast<int>(shapeRect.top * 4.8 + 0.5),
                                static_cast<int>(shapeRect.right * 4.8 + 0.5),
                                static_cast<int>(shapeRect.bottom * 4.8 + 0.5)}));
    EXPECT_FLOAT_EQ(run.progressAfter, 100);
}

TEST_F(WordPage, TablesGoInTheirBandAndTextAcrossABandEdgeBecomesABox)
{
    std::string content = draw.text(72, 80, "Above the table") +
                          draw.grid({150, 300, 450}, {300, 350, 400}, false) +
                          draw.text(72, 600, "Below the table");
    for (float y : {330, 380})
        for (float x : {160, 310})
            content += draw.text(x, y, "cell");
    // Beside the table and reaching over its top edge: no band takes it.
    content += draw.text(480, 305, "Across", 24);
    PdfBuilder pdf;
    pdf.page(content);
    const AssemblyRun run = runWordPages(save(pdf), builder);
    ASSERT_EQ(run.result, ResultConverted) << run.error;

    const auto flows = builder.of(BuilderCall::AddTextFlow);
    ASSERT_EQ(flows.size(), 2u);
    EXPECT_EQ(flows[0].text, u"Above the table");
    EXPECT_FALSE(flows[0].lastRegion);
    EXPECT_EQ(flows[1].text, u"Below the table");
    EXPECT_TRUE(flows[1].lastRegion);
    const auto tables = builder.of(BuilderCall::AddTable);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].text, u"cell\ncell\ncell\ncell");
    EXPECT_EQ(tables[0].resolution, 300);
    const auto boxes = builder.of(BuilderCall::AddTextBlock);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Across");
    // The table comes between the flows above and below it.
    EXPECT_LT(&flows[0], &flows[1]);
    EXPECT_EQ(builder.calls[builder.calls.size() - 3].kind, BuilderCall::AddTable);
}

TEST_F(WordPage, TextAtAnAngleStaysOnThePictureOfThePage)
{
    PdfBuilder pdf;
    pdf.page(draw.text(72, 80, "Level text") +
             "0 g BT /Helv 12 Tf 0 1 -1 0 100 300 Tm (Axis label) Tj ET\n" +
             "0 g BT /Helv 12 Tf -1 0 0 -1 400 300 Tm (Upside down) Tj ET\n" +
             // One text object running both ways, as a chart's axis labels do.
             "0 g BT /Helv 12 Tf 1 0 0 1 72 500 Tm (Level part) Tj "
             "0 1 -1 0 300 200 Tm (Turned part) Tj ET\n");
    const AssemblyRun run = runWordPages(save(pdf), builder);
    ASSERT_EQ(run.result, ResultConverted) << run.error;
    // Lines of a document cannot show it: it is drawn with the background, whole.
    EXPECT_EQ(builder.allText(), u"Level text\nLevel part\n");
}

TEST_F(WordPage, ProgressMovesThroughThePageSpan)
{
    PdfBuilder pdf;
    pdf.page(draw.text(72, 80, "First page")).page(draw.text(72, 80, "Second page"));
    const AssemblyRun run = runWordPages(save(pdf), builder);
    ASSERT_EQ(run.result, ResultConverted);
    const auto pages = builder.of(BuilderCall::BeginPage);
    ASSERT_EQ(pages.size(), 2u);
    // Without OCR, the page is built at 80 % of its span: pages span 0–45 and 45–90.
    EXPECT_FLOAT_EQ(pages[0].progress, 36);
    EXPECT_FLOAT_EQ(pages[1].progress, 81);
}

TEST_F(WordPage, CancellingEndsThePageEarlyAndStopsTheJob)
{
    PdfBuilder pdf;
    const std::string image = pdf.image(20, 10, 200, 60, 60);
    for (int i = 0; i < 3; ++i)
        pdf.page(picture(image, 72, 400, 200, 100) + draw.text(72, 80, "Some text") +
                 draw.text(72, 700, "Text in a box", 30) + draw.text(300, 690, "beside"));
    builder.onCall = [this](const BuilderCall& c) {
        if (c.kind == BuilderCall::AddTextFlow) builder.control->cancel();
    };
    const AssemblyRun run = runWordPages(save(pdf), builder);
    EXPECT_EQ(run.result, ResultStopped);
    EXPECT_EQ(run.pageResults, std::vector<bool>{false});
    EXPECT_TRUE(builder.of(BuilderCall::AddTextBlock).empty());
    EXPECT_FLOAT_EQ(run.progressAfter, 100);
    EXPECT_TRUE(scratchHoldsNoPictures());
}

TEST_F(WordPage, OcrWithoutARecogniserFailsThePage)
{
    PdfBuilder pdf;
    pdf.page(draw.text(72, 80, "Text"));
    ConvOptions options;
    options.ocrEnabled = 1;
    const AssemblyRun run = runWordPages(save(pdf), builder, options);
    EXPECT_EQ(run.result, ResultFailed);
    EXPECT_NE(run.error.find("OCR"), std::string::npos);
    EXPECT_TRUE(builder.calls.empty());
}

TEST_F(WordPage, WidePagesWithOcrAreExtractedSmallerAndRecognisedPicturesBecomeBoxes)
{
    // 1500 points are 6250 pixels at 300 dpi, 30000 twips: the page is taken at 100 dpi.
    PdfBuilder pdf;
    const std::string image = pdf.image(40, 20, 90, 90, 90);
    pdf.page(draw.text(72, 80, "A wide page") + picture(image, 600, 300, 400, 200), 1500, 792);
    FakeRecogniser ocr;
    ocr.words.push_back(makeLine({10, 10, 110, 40}, u"Total"));
    ConvOptions options;
    options.ocrEnabled = 1;
    const AssemblyRun run = runWordPages(save(pdf), builder, options, &ocr);
    ASSERT_EQ(run.result, ResultConverted) << run.error;

    const BuilderCall page = builder.of(BuilderCall::BeginPage).front();
    EXPECT_EQ(page.rect.width(), 2084); // 6250 / 3, rounded outwards
    EXPECT_EQ(page.resolution, 300);    // so the page becomes 10000 twips wide
    EXPECT_EQ(ocr.asked, 1);
    EXPECT_FLOAT_EQ(ocr.askedScale, 3);
    // The recognised picture is in front of the text, and its words in a box over it,
    // enlarged on its right and bottom.
    const auto images = builder.of(BuilderCall::AddImage);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[1].behindText, 0);
    const auto boxes = builder.of(BuilderCall::AddTextBlock);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Total");
    EXPECT_FLOAT_EQ(boxes[0].scale, 1); // its words are at 300 dpi, as the box
    const PixelRect r = images[1].rect;
    EXPECT_EQ(boxes[0].twips.left, static_cast<int>(r.left * 4.8 + 0.5));
    EXPECT_EQ(boxes[0].twips.right, static_cast<int>(r.right * 4.8 * 1.1 + 0.5));
}

TEST_F(WordPage, AFailedRecognitionFailsThePage)
{
    PdfBuilder pdf;
    const std::string image = pdf.image(40, 20, 90, 90, 90);
    pdf.page(picture(image, 100, 300, 200, 100));
    FakeRecogniser ocr;
    ocr.fail = true;
    ConvOptions options;
    options.ocrEnabled = 1;
    const AssemblyRun run = runWordPages(save(pdf), builder, options, &ocr);
    EXPECT_EQ(run.result, ResultFailed);
    EXPECT_TRUE(builder.calls.empty());
    EXPECT_TRUE(scratchHoldsNoPictures());
}

// A white picture of 40 × 20 pixels with a black bar where a word would be, drawn at
// (100, 100) points, 200 × 100 points large: 833 × 417 pixels at 300 dpi. The bar covers
// (160, 140)–(240, 160) points, (250, 167)–(583, 250) pixels of the picture's rectangle.
std::string pictureWithAWord(PdfBuilder& pdf)
{
    std::string rgb(40 * 20 * 3, char(255));
    for (int y = 8; y < 12; ++y)
        for (int x = 12; x < 28; ++x)
            rgb.replace(size_t(y * 40 + x) * 3, 3, 3, char(0));
    return picture(pdf.image(40, 20, std::move(rgb)), 100, 100, 200, 100);
}

// The darkest channel value of a picture.
int darkest(const EncodedPicture& encoded)
{
    const QImage picture = QImage::fromData(encoded.bytes, encoded.format.constData());
    int least = 255;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            least = std::min({least, qRed(p), qGreen(p), qBlue(p)});
        }
    return least;
}

TEST_F(WordPage, RecognisedWordsLeaveThePictureSoThatEachIsShownOnce)
{
    PdfBuilder pdf;
    pdf.page(pictureWithAWord(pdf));
    FakeRecogniser ocr;
    ocr.words.push_back(makeLine({200, 100, 630, 320}, u"Total")); // over the bar
    int darkestShown = -1;
    builder.onCall = [&](const BuilderCall& call) {
        if (call.kind == BuilderCall::AddImage && call.rect.left > 0) darkestShown = darkest(call.picture);
    };
    ConvOptions options;
    options.ocrEnabled = 1;
    const AssemblyRun run = runWordPages(save(pdf), builder, options, &ocr);
    ASSERT_EQ(run.result, ResultConverted) << run.error;
    EXPECT_GT(darkestShown, 200); // the bar is gone, the paper filled in
    EXPECT_EQ(builder.allText(), u"Total\n");
}

struct LayerCase
{
    const char* name;
    bool ocr, force;
    int asked;             ///< recognitions
    std::u16string text;   ///< what the page shows as text
    bool barShown;         ///< the picture keeps its "word"
};

void PrintTo(const LayerCase& c, std::ostream* os)
{
    *os << c.name;
}

class InvisibleLayer : public WordPage, public testing::WithParamInterface<LayerCase>
{
};

TEST_P(InvisibleLayer, IsNeverShownAndStandsForTheWordsOfThePictureItCovers)
{
    const LayerCase& c = GetParam();
    PdfBuilder pdf;
    // The layer a scanner lays over its picture: text drawn invisibly (render mode 3) on the bar.
    pdf.page(pictureWithAWord(pdf) + "BT /Helv 40 Tf 3 Tr 150 632 Td (Hidden) Tj ET\n");
    FakeRecogniser ocr;
    ocr.words.push_back(makeLine({200, 100, 630, 320}, u"Total"));
    int darkestShown = -1;
    builder.onCall = [&](const BuilderCall& call) {
        if (call.kind == BuilderCall::AddImage && call.rect.left > 0) darkestShown = darkest(call.picture);
    };
    ConvOptions options;
    options.ocrEnabled = c.ocr;
    options.ocrForce = c.force;
    const AssemblyRun run = runWordPages(save(pdf), builder, options, &ocr);
    ASSERT_EQ(run.result, ResultConverted) << run.error;
    EXPECT_EQ(ocr.asked, c.asked);
    EXPECT_EQ(builder.allText(), c.text);
    EXPECT_EQ(darkestShown < 100, c.barShown) << darkestShown;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvisibleLayer,
    testing::Values(LayerCase{"WithoutOcrStaysHidden", false, false, 0, u"", true},
                    LayerCase{"WithOcrIsUsedInsteadOfRecognising", true, false, 0, u"Hidden\n",
                              false},
                    LayerCase{"ForcedRecognitionReplacesIt", true, true, 1, u"Total\n", false}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace veldar::test
