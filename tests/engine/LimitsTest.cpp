#include "tests/engine/EngineProbe.h"
#include "tests/support/PdfBuilder.h"

#include "targets/OutputTargetFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFileInfo>

#include <fstream>
#include <thread>

using namespace veldar;
using namespace veldar::test;
using testing::HasSubstr;

namespace {

constexpr size_t kTestMemoryMB = 256;

std::string onePage(const std::string& resources, const std::string& content,
                    std::vector<std::string> objects)
{
    objects.insert(objects.begin(),
                   {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << " +
                        resources + " >> /Contents 4 0 R >>",
                    "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                        "\nendstream"});
    return pdfFile(objects);
}

// A picture of 100000 × 100000 pixels (30 GB decoded) whose file holds a few bytes.
std::string hugeImage()
{
    const std::string size = "100000";
    return onePage("/XObject << /Big 5 0 R >>", "q 100 0 0 100 50 50 cm /Big Do Q",
                   {"<< /Type /XObject /Subtype /Image /Width " + size + " /Height " + size +
                    " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Length 3 >>\nstream\nabc\n"
                    "endstream"});
}

// Forms 40 deep, each drawing the one below twice: a file of a few kilobytes whose page draws
// 2^40 lines.
std::string nestedForms()
{
    constexpr int kDepth = 40;
    std::vector<std::string> forms;
    const std::string line = "0 0 m 10 10 l S";
    forms.push_back("<< /Type /XObject /Subtype /Form /BBox [0 0 200 200] /Length " +
                    std::to_string(line.size()) + " >>\nstream\n" + line + "\nendstream");
    const std::string twice = "/F Do /F Do";
    for (int level = 1; level < kDepth; ++level)
        forms.push_back("<< /Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << "
                        "/XObject << /F " +
                        std::to_string(4 + level) + " 0 R >> >> /Length " +
                        std::to_string(twice.size()) + " >>\nstream\n" + twice + "\nendstream");
    return onePage("/XObject << /F " + std::to_string(4 + kDepth) + " 0 R >>", twice, forms);
}

} // namespace

TEST(JobLimits, HostilePagesEndWithAClearMessageAndNoOutput)
{
    const struct
    {
        const char* name;
        std::string pdf;
        std::string message;
    } cases[] = {
        // MuPDF itself refuses pictures wider than 65536 pixels.
        {"huge-image", hugeImage(), "image is too wide"},
        {"nested-forms", nestedForms(), "more memory than the limit of 256 MB"},
    };
    TempDir dir;
    for (const auto& [name, bytes, message] : cases) {
        SCOPED_TRACE(name);
        const std::string source = dir.file(std::string(name) + ".pdf");
        std::ofstream(source, std::ios::binary) << bytes;
        ConvEngine engine(QStringLiteral("."), createOutputTarget);
        engine.setLimits({kTestMemoryMB, 120});
        ConvFileInfo job;
        job.sourcePath = QString::fromStdString(source);
        job.mode = ModeWord;
        job.outputPath = QString::fromStdString(dir.file(std::string(name) + ".docx"));
        EXPECT_EQ(engine.ConvertDocument(job, {}), ResultFailed);
        EXPECT_THAT(engine.lastError(), HasSubstr(message));
        EXPECT_FALSE(QFileInfo::exists(job.outputPath));
    }
}

TEST(JobLimits, APageOverItsTimeEndsTheJobWithTheTimeLimitsMessage)
{
    TempDir dir;
    PdfBuilder pdf;
    pdf.page("BT /Helv 12 Tf 72 700 Td (slow) Tj ET").page("BT /Helv 12 Tf 72 700 Td (late) Tj ET");
    pdf.save(dir.file("slow.pdf"));
    ConvEngine engine(QStringLiteral("."));
    engine.setLimits({kTestMemoryMB, 1});
    bool cancelSeen = false;
    engine.setTargetFactory([&](unsigned char, JobContext& context) {
        return std::make_unique<ProbeTarget>(context, [&](JobContext& c, int, int page) {
            if (page == 2) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            cancelSeen = c.shared().cancelled();
            return true;
        });
    });
    ConvFileInfo job;
    job.sourcePath = QString::fromStdString(dir.file("slow.pdf"));
    EXPECT_EQ(engine.ConvertDocument(job, {}), ResultFailed);
    EXPECT_EQ(engine.lastError(), "page 2 takes longer than the limit of 1 seconds");
    EXPECT_TRUE(cancelSeen) << "the engine's loops are told to stop";
    EXPECT_FALSE(convShared().cancelled()) << "the next job is not cancelled";
}
