// Pictures travel in memory from the extraction through the page assembly and recognition to
// the writers: a page with pictures, converted to every format, puts no picture file into the
// scratch folder. inotify reports every file made there, also those removed at once.

#include "common/ScratchFolder.h"
#include "engine/ConvEngine.h"
#include "targets/FormatRegistry.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/TextPicture.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>

namespace veldar::test {
namespace {

// Used to turn top-down boxes into PDF's bottom-up y. A box at y = 120 with h = 120 is placed at
// 792 − 120 − 120 = 552.
constexpr float kPageHeight = 792; // points

// The names of the files made in a folder while it is watched.
class CreatedFiles
{
public:
    // Non-blocking, so names() stops reading when no event is pending instead of waiting.
    explicit CreatedFiles(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // If either the instance or the watch fails, watching_ stays false, and the test stops at
        // its assertion.
        if (fd_ >= 0)
            watching_ = inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                                          IN_CREATE | IN_MOVED_TO) >= 0;
    }
    ~CreatedFiles()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    CreatedFiles(const CreatedFiles&) = delete;
    CreatedFiles& operator=(const CreatedFiles&) = delete;

    bool watching() const { return watching_; }

    // Drains every pending event, so each call returns only what was created since the last read.
    QStringList names()
    {
        QStringList found;
        // The buffer is aligned for inotify_event so that records can be read in place.
        alignas(inotify_event) std::array<char, 64 * 1024> buffer;
        ssize_t got = 0;
        // The loop ends when read returns 0 or −1, which includes the non-blocking "nothing left"
        // case.
        while ((got = ::read(fd_, buffer.data(), buffer.size())) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                // An event with len 0 carries no file name and is skipped.
                if (event->len > 0) found << QFile::decodeName(event->name);
                // Each record is the fixed header followed by len bytes of name, so this steps to
                // the next record.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return found;
    }

private:
    int fd_;
    bool watching_ = false;
};

struct FormatCase
{
    const char* name;
    const char* format;
    bool ocr;
};

class ScratchTraffic : public testing::TestWithParam<FormatCase>
{
protected:
    // Sends scratch files into this test's own folder, which the watch then observes.
    void SetUp() override
    {
        QDir().mkpath(scratch_);
        ScratchFolder::redirect(scratch_);
    }
    void TearDown() override { ScratchFolder::redirect({}); }

    // A page of text with a photo, a drawn shape and a picture of words.
    std::string pdf() const
    {
        PdfBuilder pdf;
        // A solid 40×30 photo, and a 400×120 picture of rendered words that OCR can read.
        const std::string photo = pdf.image(40, 30, 200, 60, 60);
        const std::string words =
            pdf.image(400, 120, rgbBytes(textPicture(QStringLiteral("Total 42"), 400, 120)));
        // Takes a top-down box in points and emits a cm matrix that scales the unit image to w×h,
        // placed at PDF y = 792 − y − h.
        const auto place = [](const std::string& name, float x, float y, float w, float h) {
            char buf[120];
            std::snprintf(buf, sizeof buf, "q %.1f 0 0 %.1f %.1f %.1f cm /%s Do Q\n", w, h, x,
                          kPageHeight - y - h, name.c_str());
            return std::string(buf);
        };
        // The page holds a line of text, the photo, a filled and stroked diamond path, and the
        // picture of words.
        pdf.page("BT /Helv 14 Tf 72 720 Td (Pictures of the page) Tj ET\n" +
                 place(photo, 72, 120, 160, 120) +
                 "0.9 0.9 1 rg 0 0 0 RG 300 500 m 400 560 l 500 500 l 400 440 l h B\n" +
                 place(words, 72, 400, 200, 60));
        const std::string path = dir_.file("pictures.pdf");
        pdf.save(path);
        return path;
    }

    TempDir dir_;
    // Built from dir_, which is declared before it and so is initialised first.
    const QString scratch_ = QString::fromStdString(dir_.file("scratch"));
};

TEST_P(ScratchTraffic, NoPictureFilePassesThroughTheScratchFolder)
{
    const FormatCase& c = GetParam();
    const std::string source = pdf();
    ConvFileInfo job;
    job.format = c.format;
    job.sourcePath = QString::fromStdString(source);
    job.outputName = QStringLiteral("out");
    job.outputPath = QString::fromStdString(dir_.file("out"));
    ConvOptions options;
    options.ocrEnabled = c.ocr;
    options.imagePerPage = 0; // the pictures of the page, each a file of the output
    options.epubNoCover = 0;
    const QString cover = QString::fromStdString(dir_.file("cover.png"));
    textPicture(QStringLiteral("Cover"), 120, 160).save(cover);
    options.epubCoverPath = cover;
    // The html and images outputs write into a folder, so that folder must exist first.
    if (job.format == "html" || job.format == "images") QDir().mkpath(job.outputPath);

    ConvEngine engine(QStringLiteral(VELDAR_PROGRAM_FOLDER), createOutputTarget);
    CreatedFiles created(ScratchFolder::path());
    ASSERT_TRUE(created.watching());
    // A file made there is seen: the watch is live.
    QFile canary(ScratchFolder::path() + QStringLiteral("canary"));
    ASSERT_TRUE(canary.open(QIODevice::WriteOnly));
    const ConvResult result = engine.ConvertDocument(job, options);
    ASSERT_EQ(result.code, ResultConverted) << result.message;

    // Picture extensions, matched case-insensitively at the end of a name.
    const QRegularExpression picture(QStringLiteral("\\.(jpe?g|png|gif|bmp|tiff?)$"),
                                     QRegularExpression::CaseInsensitiveOption);
    const QStringList names = created.names();
    EXPECT_TRUE(names.contains(QStringLiteral("canary")));
    // Lists every created name on failure, to show what slipped through.
    EXPECT_TRUE(names.filter(picture).isEmpty()) << names.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, ScratchTraffic,
    testing::Values(FormatCase{"Word", "docx", false}, FormatCase{"WordOcr", "docx", true},
                    FormatCase{"Excel", "xlsx", false},
                    FormatCase{"PowerPoint", "pptx", false},
                    FormatCase{"EpubWithCover", "epub", false},
                    FormatCase{"HtmlOcr", "html", true},
                    FormatCase{"ExtractedPictures", "images", false}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace veldar::test
