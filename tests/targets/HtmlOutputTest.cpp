/*
 * Tests the HTML target end to end through ConvEngine. A fixture converts a PdfBuilder file into a
 * fresh site folder and reads the written files back, comparing them whole or searching them for
 * fragments. Parameterised cases switch link and image output off and check that hostile font
 * names and link schemes never reach the page. Direct calls to HtmlPage's static helpers check
 * font-family cleaning, link filtering, line-box placement and font-size rounding. A wrapping
 * output target interrupts a job after its first page to check what a stopped or failed job leaves
 * behind.
 */
#include "engine/ConvEngine.h"
#include "engine/JobContext.h"
#include "targets/FormatRegistry.h"
#include "targets/HtmlPage.h"
#include "tests/support/PdfBuilder.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace veldar {
namespace {

using test::PdfBuilder;
using test::TempDir;

// The expected files are written with \n, but the target writes CRLF line ends, so each literal is
// converted before comparing.
QByteArray crlf(const char* text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

class HtmlOutputTest : public ::testing::Test
{
protected:
    // Returns the engine's result code. `selection` is the page-selection text, such as "All" or
    // "3,5".
    int convert(const std::string& pdf, const char* selection = "All", ConvOptions options = {})
    {
        ConvFileInfo job;
        job.format = "html";
        job.sourcePath = QString::fromStdString(pdf);
        job.outputName = QStringLiteral("site");
        job.outputPath = out_;
        job.pageSelection = selection;
        return engine_.ConvertDocument(job, options).code;
    }
    QByteArray file(const QString& name) const
    {
        return QByteArray::fromStdString(test::readFile(QDir(out_).filePath(name).toStdString()));
    }
    // Lists the files of the site folder and its bgimg subfolder as relative paths, sorted so that
    // a test can compare the list with a literal.
    QStringList files() const
    {
        QStringList all;
        for (const char* folder : {".", "bgimg"})
            for (const QString& f : QDir(QDir(out_).filePath(folder)).entryList(QDir::Files))
                all << (folder == QStringLiteral(".") ? f : QStringLiteral("bgimg/") + f);
        all.sort();
        return all;
    }

    TempDir dir_;
    // This is declared after dir_, so dir_ exists when the lambda runs. The site folder is created
    // before any conversion.
    QString out_ = [this] {
        const QString path = QString::fromStdString(dir_.file("site"));
        QDir().mkpath(path);
        return path;
    }();
    // Built last, from the temporary folder's path and the standard target factory. A test may
    // replace the factory with setTargetFactory.
    ConvEngine engine_{QString::fromStdString(dir_.path()), createOutputTarget};
};

TEST_F(HtmlOutputTest, SelectedPagesMakeTheSiteFilesAndThePageList)
{
    PdfBuilder pdf;
    for (int p = 1; p <= 5; ++p)
        pdf.page("BT /Helv 12 Tf 72 700 Td (Page " + std::to_string(p) + ") Tj ET");
    pdf.save(dir_.file("five.pdf"));
    // Only pages 3 and 5 are converted. Output file numbers follow the PDF page numbers, not
    // positions in the selection.
    ASSERT_EQ(convert(dir_.file("five.pdf"), "3,5"), ResultConverted);

    EXPECT_EQ(files(), (QStringList{"bgimg/bg00003.jpg", "bgimg/bg00005.jpg", "index.html",
                                    "page00003.html", "page00005.html", "paging.html"}));
    // The content frame opens the first selected page, which is page00003 here.
    EXPECT_EQ(file("index.html"), crlf(R"(<html>
	<head>
		<meta http-equiv="content-type" content="text/html;charset=UTF-8"/>
	</head>
	<frameset cols="150, *" border="0">
		<frame name="menu" src="paging.html" noresize="noresize"/>
		<frame name="content" src="page00003.html" noresize="noresize"/>
	</frameset>
</html>
)"));
    EXPECT_EQ(file("paging.html"), crlf(R"(<html>
	<head>
		<meta http-equiv="content-type" content="text/html;charset=UTF-8"/>
	</head>
	<body>
		<p>
			<a href="page00003.html" target="content">
				Page 3
			</a>
		</p>
		<p>
			<a href="page00005.html" target="content">
				Page 5
			</a>
		</p>
	</body>
</html>
)"));
    const QByteArray page = file("page00005.html");
    EXPECT_TRUE(page.contains(
        crlf(R"(	<body background="bgimg/bg00005.jpg" style="background-repeat:no-repeat;">
		<div style="width:1020px;height:1320px;">
			<span style="position:absolute; top:)")))
        << page.constData();
    EXPECT_TRUE(page.contains(crlf("\">\n\t\t\t\tPage 5\n\t\t\t</span>\n"))) << page.constData();
    // A 612 × 792 point page becomes 1020 × 1320 pixels, at 5/3 pixel per point (120 dpi).
    EXPECT_EQ(QImage(QDir(out_).filePath("bgimg/bg00003.jpg")).size(), QSize(1020, 1320));
}

// One page holding every kind of span the site has to get right.
std::string styledPage(const TempDir& dir)
{
    PdfBuilder pdf;
    // "Arial,BoldItalic" is expected to give italic bold styling with the family Arial, as the
    // defaults case checks.
    pdf.font("Ari", "Arial,BoldItalic");
    pdf.font("Bad", "x;background:url#28javascript:alert#281#29#29");
    // Each line tests one hazard: markup characters, a literal character reference that must stay
    // escaped, link text, and a hostile font. The blue square exists only as drawing, so it can
    // appear only in the background picture.
    pdf.page("BT /Ari 12 Tf 72 700 Td (Styled) Tj ET "
             "BT /Helv 12 Tf 72 650 Td (a<b & c) Tj ET "
             "BT /Helv 12 Tf 72 600 Td (&#169;) Tj ET "
             "BT /Helv 12 Tf 72 550 Td (Web) Tj ET "
             "BT /Helv 12 Tf 72 500 Td (Script) Tj ET "
             "BT /Bad 12 Tf 72 450 Td (Hostile) Tj ET "
             "0 0 1 rg 300 300 100 100 re f")
        .link(70, 545, 120, 565, "https://example.org/?a=1&b=\"x\"")
        .link(70, 495, 120, 515, "javascript:alert(1)")
        .link(70, 445, 130, 465, "file:///etc/passwd");
    pdf.save(dir.file("styled.pdf"));
    return dir.file("styled.pdf");
}

// One parameter set: the options to switch off, the strings the page must contain, and the strings
// it must not.
struct PageCase
{
    const char* what;
    bool noLinks, noImages;
    std::vector<const char*> present, absent;
};

class HtmlPageContent : public HtmlOutputTest, public ::testing::WithParamInterface<PageCase>
{
};

TEST_P(HtmlPageContent, ShowsWhatThePdfHoldsAndNothingActive)
{
    const PageCase& c = GetParam();
    ConvOptions options;
    options.htmlIgnoreLinks = c.noLinks;
    options.htmlIgnoreImages = c.noImages;
    ASSERT_EQ(convert(styledPage(dir_), "All", options), ResultConverted);
    const QByteArray page = file("page00001.html");
    for (const char* text : c.present)
        EXPECT_TRUE(page.contains(text)) << c.what << ": no " << text << "\n" << page.constData();
    for (const char* text : c.absent)
        EXPECT_FALSE(page.contains(text)) << c.what << ": " << text << "\n" << page.constData();
    // Whatever the font name held, the font declaration ends in a plain family name.
    const QRegularExpression font(QStringLiteral("font:[^\"]*\""));
    for (auto it = font.globalMatch(QString::fromUtf8(page)); it.hasNext();)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^font:(italic )?(bold )?\\d+px [\\w -]+(; "
                                                      "text-decoration:(underline|none))?\"$"))
                        .match(it.next().captured())
                        .hasMatch())
            << c.what << ": " << page.constData();

    const QImage background(QDir(out_).filePath("bgimg/bg00001.jpg"));
    // The square spans 300–400 points both ways. 350 pt × 5/3 ≈ 583 px across, and (792 − 342) ×
    // 5/3 = 750 px down, which lands inside it.
    const QColor square = background.pixelColor(583, 750); // inside the blue square
    // The square must come out blue exactly when images are kept.
    EXPECT_EQ(square.blue() > 200 && square.red() < 60, !c.noImages) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlPageContent,
    ::testing::Values(
        PageCase{"defaults",
                 false,
                 false,
                 {"font:italic bold 20px Arial\">", "\t\t\t\ta&lt;b &amp; c\r\n",
                  "\t\t\t\t&amp;#169;\r\n", "background=\"bgimg/bg00001.jpg\"",
                  "<a href=\"https://example.org/?a=1&amp;b=&quot;x&quot;\" style=",
                  "font:20px xbackgroundurljavascript",
                  // a link is not underlined where its text is not
                  "; text-decoration:none\">"},
                 {"javascript:", "file:", "&#169;", "(", ";background"}},
        PageCase{"without links", true, false, {"font:italic bold 20px Arial"}, {"<a "}},
        PageCase{
            "without images", false, true, {"<body>", "https://example.org"}, {"background="}}),
    [](const auto& param) {
        // Test names are built from each case's description, with every non-alphanumeric character
        // turned into an underscore, because gtest names allow only letters, digits and
        // underscores.
        std::string name = param.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(HtmlPageSafety, FontNamesKeepLettersOfAnyScriptAndNoSyntax)
{
    // Raw font names paired with the expected family. Syntax characters are dropped and letters of
    // any script are kept. A UTF-8 sequence cut short loses its partial character, a name starting
    // with a digit is quoted, and a name with nothing left falls back to serif.
    const std::pair<std::string, std::string> cases[] = {
        {"Arial", "Arial"},
        {"Times New Roman", "Times New Roman"},
        {"\xE5\xAE\x8B\xE4\xBD\x93", "\xE5\xAE\x8B\xE4\xBD\x93"}, // a CJK family
        {"x;background:url(a.png)", "xbackgroundurlapng"},
        {"a\"b<c>d&e'f", "abcdef"},
        {"Noto_Sans-Bold", "Noto_Sans-Bold"},
        {"\xE5\xAE\x8B\xE4", "\xE5\xAE\x8B"}, // cut inside its last character
        {"3of9 Barcode", "'3of9 Barcode'"},
        {";:()", "serif"},
    };
    for (const auto& [name, family] : cases)
        EXPECT_EQ(HtmlPage::fontFamily(name), family) << name;
}

TEST(HtmlPageSafety, OnlyWebAndMailLinksArePublished)
{
    for (const char* uri : {"http://a.b/", "HTTPS://a.b/", "mailto:x@y.z", "ftp://a.b/f"})
        EXPECT_TRUE(HtmlPage::publishableLink(uri)) << uri;
    // A leading space, a bare scheme word, an in-document fragment and the empty string are all
    // refused, like the dangerous schemes.
    for (const char* uri : {"javascript:alert(1)", "file:///etc/passwd", " javascript:x",
                            "data:text/html,x", "vbscript:x", "https", "#page=2", ""})
        EXPECT_FALSE(HtmlPage::publishableLink(uri)) << uri;
}

TEST(HtmlPageLayout, LineBoxesStartWhereTheBaselineNeedsThem)
{
    TextSpan span;
    span.rect = {10, 100, 60, 125};
    span.baseline = 120;
    EXPECT_EQ(HtmlPage::boxTop(span, 20), 120 - 18); // 0.92 of 20 px above the baseline
    span.baseline = 0;                               // not known: the glyph box's top
    EXPECT_EQ(HtmlPage::boxTop(span, 20), 100);
}

TEST(HtmlPageLayout, FontSizesRoundToTheNearestPixel)
{
    // TeX's 9 pt is 8.97 pt: 14.95 px cut down to 14 drew every line 7 % short of the page's.
    TextSpan span;
    span.fontName = "Times";
    for (const auto& [points, pixels] :
         {std::pair{8.97f, "15px"}, {12.0f, "20px"}, {9.2f, "15px"}}) {
        span.size = points;
        EXPECT_NE(HtmlPage::styleText(span, 120).find(std::string("font:") + pixels + " Times"),
                  std::string::npos)
            << points;
    }
}

// Once the first page is written, stops the job or fails the next page.
class InterruptAfterFirstPage : public OutputTarget
{
public:
    // Wraps the real HTML target. The context reference gives access to the job's cancel flag.
    InterruptAfterFirstPage(JobContext& context, bool stop)
        : inner_(createOutputTarget("html", context)), context_(context), stop_(stop)
    {
    }
    bool begin(const ConvFileInfo& j, const ConvOptions& o, int n) override
    {
        return inner_->begin(j, o, n);
    }
    bool convertPage(const ConvFileInfo& j, int position, int page, const ConvOptions& o) override
    {
        // In fail mode, every page after the first returns false without being written.
        if (position > 1 && !stop_) return false;
        const bool ok = inner_->convertPage(j, position, page, o);
        // In stop mode, the first page is written and then the cancel flag is raised, so the job
        // ends as stopped before page two.
        if (stop_) context_.control().cancelFlag = 1;
        return ok;
    }
    bool end(const ConvFileInfo& j) override { return inner_->end(j); }
    void abandon() override { inner_->abandon(); }

private:
    std::unique_ptr<OutputTarget> inner_;
    JobContext& context_;
    bool stop_;
};

// The site's entry and page list point only at pages that are there: a job that did not
// finish has neither.
TEST_F(HtmlOutputTest, AStoppedOrFailedJobLeavesItsPagesButNoEntryOrPageList)
{
    PdfBuilder pdf;
    for (int p = 1; p <= 3; ++p)
        pdf.page("BT /Helv 12 Tf 72 700 Td (Page " + std::to_string(p) + ") Tj ET");
    pdf.save(dir_.file("three.pdf"));
    // Each round clears and recreates the site folder, so files from the previous round cannot
    // satisfy the check.
    for (const auto& [stop, result] : {std::pair{true, ResultStopped}, {false, ResultFailed}}) {
        SCOPED_TRACE(stop ? "stopped" : "failed");
        QDir(out_).removeRecursively();
        QDir().mkpath(out_);
        // stop is copied into the lambda by name because structured bindings cannot be captured
        // before C++20.
        engine_.setTargetFactory([stop = stop](const FormatKey&, JobContext& context) {
            return std::make_unique<InterruptAfterFirstPage>(context, stop);
        });
        EXPECT_EQ(convert(dir_.file("three.pdf")), result);
        // Only the first page and its background remain; neither index.html nor paging.html is
        // written.
        EXPECT_EQ(files(), (QStringList{"bgimg/bg00001.jpg", "page00001.html"}));
    }
}

} // namespace
} // namespace veldar
