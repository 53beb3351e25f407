/*
 * Checks that the engine's job limits end a conversion with ResultFailed, a message naming the
 * limit, and no output file. setLimits takes a memory cap in megabytes and a per-page time in
 * seconds. Three hostile PDFs are assembled from raw objects by onePage: an image declared far too
 * large, forms nested to draw 2^40 lines, and a font program that inflates to 400 MB. A fourth
 * test makes one page sleep longer than a one-second limit through a ProbeTarget hook.
 */
#include "tests/engine/EngineProbe.h"
#include "tests/support/PdfBuilder.h"

#include "targets/FormatRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFileInfo>

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <thread>

using namespace veldar;
using namespace veldar::test;
using testing::HasSubstr;

namespace {

// The expected messages quote "256 MB", so they must change together with this value.
constexpr size_t kTestMemoryMB = 256;

// Objects 1 to 4 are the catalog, the page tree, the single 200-by-200 page and its content
// stream. The caller's objects follow from number 5, which is why resources point at "5 0 R" and
// up.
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
    // The image stream holds only 3 bytes, however large the declared width and height.
    return onePage("/XObject << /Big 5 0 R >>", "q 100 0 0 100 50 50 cm /Big Do Q",
                   {"<< /Type /XObject /Subtype /Image /Width " + size + " /Height " + size +
                    " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Length 3 >>\nstream\nabc\n"
                    "endstream"});
}

// Forms 40 deep, each drawing the one below twice: a file of a few kilobytes whose page draws
// 2^40 lines.
std::string nestedForms()
{
    // forms[0] (object 5) draws one line. Level L (object 4 + L) draws object 3 + L twice. The
    // page draws object 44 twice, so 39 doublings inside and one on the page give 2^40 lines.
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

// `size` zero bytes, deflated (a thousandth of their size).
std::string deflatedZeros(size_t size)
{
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    // One mebibyte of zeros is fed again and again as input, so memory use does not grow with
    // size.
    const std::string zeros(1 << 20, '\0');
    std::string out;
    char buffer[1 << 16];
    // The input is fed in pieces until all of size is given. Z_FINISH is asked for only once
    // nothing is left to feed.
    for (size_t left = size; left > 0 || z.avail_in > 0;) {
        if (z.avail_in == 0 && left > 0) {
            const size_t piece = std::min(left, zeros.size());
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
            z.avail_in = uInt(piece);
            left -= piece;
        }
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        deflate(&z, left > 0 ? Z_NO_FLUSH : Z_FINISH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    // Z_FINISH is repeated until deflate stops returning Z_OK, so the tail of the compressed
    // stream is always drained.
    for (int status = Z_OK; status == Z_OK;) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = deflate(&z, Z_FINISH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    deflateEnd(&z);
    return out;
}

// A font program of 400 MB of zeros in a file of 400 KB: MuPDF loads font programs whole.
std::string fontBomb()
{
    const std::string program = deflatedZeros(size_t(400) << 20);
    // The font is object 5, its descriptor object 6, and its FontFile2 stream of deflated zeros
    // object 7.
    return onePage("/Font << /B 5 0 R >>", "BT /B 12 Tf 20 100 Td (bomb) Tj ET",
                   {"<< /Type /Font /Subtype /TrueType /BaseFont /Bomb /FirstChar 32 /LastChar "
                    "126 /FontDescriptor 6 0 R >>",
                    "<< /Type /FontDescriptor /FontName /Bomb /Flags 32 /FontBBox [0 0 1000 1000] "
                    "/ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 "
                    "7 0 R >>",
                    "<< /Filter /FlateDecode /Length " + std::to_string(program.size()) +
                        " >>\nstream\n" + program + "\nendstream"});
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
        {"deflate-bomb", fontBomb(), "more memory than the limit of 256 MB"},
    };
    TempDir dir;
    // Each case gets a fresh engine with a 120-second page time, so only the memory limit or the
    // image check can stop these jobs.
    for (const auto& [name, bytes, message] : cases) {
        SCOPED_TRACE(name);
        const std::string source = dir.file(std::string(name) + ".pdf");
        std::ofstream(source, std::ios::binary) << bytes;
        ConvEngine engine(QStringLiteral("."), createOutputTarget);
        engine.setLimits({kTestMemoryMB, 120});
        ConvFileInfo job;
        job.sourcePath = QString::fromStdString(source);
        job.format = "docx";
        job.outputPath = QString::fromStdString(dir.file(std::string(name) + ".docx"));
        const ConvResult result = engine.ConvertDocument(job, {});
        EXPECT_EQ(result.code, ResultFailed);
        EXPECT_THAT(result.message, HasSubstr(message));
        // A failed job must leave no partial .docx behind.
        EXPECT_FALSE(QFileInfo::exists(job.outputPath));
    }
}

TEST(JobLimits, APageOverItsTimeEndsTheJobWithTheTimeLimitsMessage)
{
    TempDir dir;
    PdfBuilder pdf;
    // The page-2 hook sleeps for 1.5 seconds against a limit of 1 second. cancelSeen records
    // whether the engine's context control reads as cancelled after that sleep.
    pdf.page("BT /Helv 12 Tf 72 700 Td (slow) Tj ET").page("BT /Helv 12 Tf 72 700 Td (late) Tj ET");
    pdf.save(dir.file("slow.pdf"));
    ConvEngine engine(QStringLiteral("."));
    engine.setLimits({kTestMemoryMB, 1});
    bool cancelSeen = false;
    engine.setTargetFactory([&](const FormatKey&, JobContext& context) {
        return std::make_unique<ProbeTarget>(context, [&](JobContext& c, int, int page) {
            if (page == 2) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            cancelSeen = c.control().cancelled();
            return true;
        });
    });
    ConvFileInfo job;
    job.sourcePath = QString::fromStdString(dir.file("slow.pdf"));
    JobControl control;
    const ConvResult result = engine.ConvertDocument(job, {}, control);
    EXPECT_EQ(result.code, ResultFailed);
    EXPECT_EQ(result.message, "page 2 takes longer than the limit of 1 seconds");
    EXPECT_TRUE(cancelSeen) << "the engine's loops are told to stop";
    // The time limit cancels the engine's own loops, while the caller's JobControl must stay
    // unset.
    EXPECT_FALSE(control.cancelled()) << "the job's control does not read as stopped";
}
