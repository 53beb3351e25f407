#pragma once

#include "common/ScratchFolder.h"
#include "office/COOXConverter.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/office/PackageCheck.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/PictureFile.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veldar::test {

/// A document of `Target` built through the converter on Letter pages at 300 dpi and saved
/// into a temporary folder as "out" + `extension`.
template <int Target> class SavedDocumentTest : public testing::Test
{
protected:
    static constexpr int kWidth = 2550, kHeight = 3300;
    static constexpr const char* kFile = Target == TargetWord ? "out.docx" : "out.pptx";

    void SetUp() override { ScratchFolder::redirect(QString::fromStdString(staging.path())); }

    void begin(int pages) { ASSERT_EQ(conv.BeginDocument(Target, pages), 0); }
    void page(int n, int width = kWidth, int height = kHeight)
    {
        conv.BeginPage(n, 300, width, height, Target);
    }
    void text(const std::vector<TextLine>& lines, bool last = true)
    {
        ASSERT_TRUE(
            conv.AddTextFlow(lines, paragraphRefs(lines), {0, 0, kWidth, kHeight}, Target, last));
    }
    void picture(PixelRect rect, uint8_t behind, int side = 32)
    {
        const std::string path = staging.file("pic" + std::to_string(++pictures) + ".jpg");
        writeTestJpeg(path, side, side);
        ASSERT_TRUE(conv.AddImage(rect, 300, test::takePictureFile(path), Target, behind));
    }
    /// Saves and checks what every package must satisfy; returns the output path.
    std::string save()
    {
        const std::string path = out.file(kFile);
        expectSoundPackage(conv.SaveDocument(Target, QString::fromStdString(path)), path,
                           staging.path());
        return path;
    }
    std::string part(const std::string& name) { return zipEntry(out.file(kFile), name); }

    TempDir staging, out;
    COOXConverter conv;
    int pictures = 0;
};

} // namespace veldar::test
