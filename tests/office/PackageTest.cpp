/*
 * Tests for saving Office packages and loading pictures. They cover SaveOfficePackage's entry
 * order, compression, minimum-size rule, and what it does to the output and staging folders on
 * success and on failure. They also cover LoadOOXImage's JPEG check and reduction, including the
 * reductionEighths scale table, and how MediaStore names staged pictures. The helpers build one
 * fixed package from memory and file parts, so each save test can compare the result against a
 * known entry list.
 */
#include "office/package/COOXPackage.h"
#include "office/package/MediaStore.h"
#include "office/package/OOXImageLoader.h"
#include "office/package/OfficeSave.h"
#include "tests/office/OfficeTestSupport.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/PictureFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fstream>

namespace veldar {
namespace {

using test::readFile;
using test::TempDir;

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the next call.
    std::ofstream(path, std::ios::binary) << bytes;
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Writes a package of memory and disk parts big enough to pass the size rule.
void fillPackage(COOXPackage& package, const std::string& mediaPath)
{
    // `state` is unsigned, so the step wraps modulo 2^32 and the filler bytes are the same on
    // every run.
    std::string filler(6000, ' ');
    unsigned state = 1;
    for (char& c : filler) // little to compress, so that the package passes the size rule
        c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
    package.AddPart("[Content_Types].xml", true)->write("<Types/>");
    package.AddPart("word/document.xml", false)->write(filler.data(), filler.size());
    package.AddFilePart("word/media/fImage1.jpeg", q(mediaPath));
    package.AddPart("inner.zip", true)->write("PK");
    package.AddPart("mimetype", true, true)->write("application/epub+zip");
}

// Saves the parts of fillPackage() to `out`, staged in `staging`.
int saveFilledPackage(const TempDir& staging, const std::string& out)
{
    // The picture file lives inside the staging folder, so the empty-staging checks also show that
    // the save removes file parts' sources.
    const std::string media = staging.file("fImage1.jpeg");
    writeBytes(media, "jpegbytes");
    COOXPackage package(q(staging.path() + "/"));
    fillPackage(package, media);
    return SaveOfficePackage(package, q(out));
}

// The packed size decides: a package below the minimum never replaces the output.
TEST(PackageSave, ThePackageReplacesTheOutputOnlyFromTheMinimumSize)
{
    // A first save measures the packed size. The parts and filler are the same on every save, and
    // the loop relies on the same size coming out again.
    TempDir staging, dir;
    const std::string sized = dir.file("sized.docx");
    ASSERT_EQ(saveFilledPackage(staging, sized), SaveOk);
    const auto size = static_cast<qint64>(readFile(sized).size());
    // A minimum equal to the packed size still saves, and one byte more refuses: the minimum is
    // inclusive.
    for (const auto& [minBytes, result] :
         {std::pair{size, SaveOk}, std::pair{size + 1, SaveNotReplaced}}) {
        SCOPED_TRACE(minBytes);
        const std::string out = dir.file("out.docx");
        // The output is filled beforehand so the test can see whether the save replaced it.
        writeBytes(out, "old document");
        // The picture is written again on each pass because the previous save emptied staging.
        const std::string media = staging.file("fImage1.jpeg");
        writeBytes(media, "jpegbytes");
        COOXPackage package(q(staging.path() + "/"));
        fillPackage(package, media);
        EXPECT_EQ(SaveOfficePackage(package, q(out), minBytes), result);
        EXPECT_EQ(readFile(out) == "old document", result != SaveOk);
        // Hidden files are listed too, so no temporary file may remain beside the output.
        EXPECT_EQ(QDir(q(dir.path())).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"out.docx", "sized.docx"}));
    }
}

TEST(PackageSave, AnOutputThatCannotBeReplacedIsLeftAndTheTemporaryFileRemoved)
{
    TempDir staging, dir;
    const std::string out = dir.file("busy.docx");
    // mkpath makes the output path itself a folder.
    QDir().mkpath(q(out + "/inside")); // a non-empty folder cannot be replaced by a file
    EXPECT_EQ(saveFilledPackage(staging, out), SaveNotReplaced);
    EXPECT_TRUE(QDir(q(out + "/inside")).exists());
    // Only the folder named busy.docx remains, so the temporary package was removed.
    EXPECT_EQ(QDir(q(dir.path())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"busy.docx"});
}

TEST(PackageSave, PacksEveryPartInOrderAndLeavesNoTemporaryFile)
{
    TempDir staging, dir;
    const std::string out = dir.file("out.docx");
    ASSERT_EQ(saveFilledPackage(staging, out), SaveOk);
    // Entries come out in the order the parts were added, and the file part appears under its
    // package name.
    EXPECT_EQ(test::zipNames(out),
              (std::vector<std::string>{"[Content_Types].xml", "word/document.xml",
                                        "word/media/fImage1.jpeg", "inner.zip", "mimetype"}));
    // 8 is deflate and 0 is stored.
    EXPECT_EQ(test::zipMethod(out, "word/document.xml"), 8);
    EXPECT_EQ(test::zipMethod(out, "inner.zip"), 0);
    EXPECT_EQ(test::zipMethod(out, "mimetype"), 0);
    EXPECT_TRUE(test::zipEntryReadableByAll(out, "word/document.xml"));
    EXPECT_EQ(test::zipEntry(out, "word/media/fImage1.jpeg"), "jpegbytes");
    EXPECT_TRUE(QDir(q(staging.path())).isEmpty());
    EXPECT_EQ(QDir(q(dir.path())).entryList(QDir::Files), QStringList{"out.docx"});
}

TEST(PackageSave, ATinyPackageIsRejectedAndTheOldFileKept)
{
    TempDir staging, dir;
    const std::string out = dir.file("out.docx");
    writeBytes(out, "old document");
    {
        COOXPackage package(q(staging.path() + "/"));
        package.AddPart("word/document.xml", false)->write("<w:document/>");
        // No minimum is passed, so the default minimum applies and refuses this one small part.
        // The package is destroyed at the block's end, before the folder checks below.
        EXPECT_EQ(SaveOfficePackage(package, q(out)), SaveNotReplaced);
    }
    EXPECT_EQ(readFile(out), "old document");
    EXPECT_EQ(QDir(q(dir.path())).entryList(QDir::Files), QStringList{"out.docx"});
    EXPECT_TRUE(QDir(q(staging.path())).isEmpty());
}

TEST(PackageSave, AFailedZipRemovesStagedFilesAndKeepsTheOutput)
{
    TempDir staging, dir;
    // The output's folder does not exist, so no ZIP can be written; staged files must still be
    // removed.
    EXPECT_EQ(saveFilledPackage(staging, dir.file("missing-folder/out.docx")), SaveNoPackage);
    EXPECT_TRUE(QDir(q(staging.path())).isEmpty());
}

TEST(ImageLoading, PicturesAboveTwoMillionBitsAreReduced)
{
    TempDir dir;
    struct Case
    {
        int side;
        bool gray;
        bool reduced;
    };
    // 289² × 24 = 2,004,504 bits; 288² × 24 = 1,990,656; 409² × 8 = 1,338,248.
    for (const Case c : {Case{289, false, true}, Case{288, false, false}, Case{409, true, false},
                         Case{1000, true, true}}) {
        const std::string path = dir.file("p" + std::to_string(c.side) + ".jpg");
        test::writeTestJpeg(path, c.side, c.side, c.gray);
        const std::string original = readFile(path);
        const auto image = LoadOOXImage(test::pictureFile(path));
        ASSERT_TRUE(image) << c.side;
        EXPECT_EQ(image->kind, ImageJpeg);
        // A picture that is not reduced must come back byte for byte, so any change in bytes shows
        // a reduction. The 1000-pixel gray case has 1000² × 8 = 8,000,000 bits.
        EXPECT_EQ(image->bytes.toStdString() != original, c.reduced) << c.side;
    }
    const auto reduced = LoadOOXImage(test::pictureFile(dir.file("p289.jpg")));
    EXPECT_EQ(reduced->width, 578); // scaled by 16/8: no smaller factor reaches 800 pixels
    // 1000 × 7/8 = 875.
    EXPECT_EQ(LoadOOXImage(test::pictureFile(dir.file("p1000.jpg")))->width, 875); // 7/8 reaches 800
}

TEST(ImageLoading, ReductionScaleTable)
{
    // The expected values match the smallest count of eighths that brings the first side to at
    // least 800, capped at 16: 2/8 of 2550 is 637, 3/8 is 956; 12/8 of 500 is 750, 13/8 is 812.5;
    // 289 never reaches 800.
    EXPECT_EQ(reductionEighths(2550, 3300), 3); // 800/2550 = 0.31 → 3/8
    EXPECT_EQ(reductionEighths(1600, 1600), 4);
    EXPECT_EQ(reductionEighths(800, 6400), 8);
    EXPECT_EQ(reductionEighths(500, 2000), 13);
    EXPECT_EQ(reductionEighths(289, 289), 16);
}

TEST(ImageLoading, FilesThatAreNotJpegFail)
{
    TempDir dir;
    // A PNG signature followed by text, an empty file and a missing file must all fail to load.
    writeBytes(dir.file("a.jpg"), "\x89PNG\r\n\x1a\nnot a jpeg");
    writeBytes(dir.file("empty.jpg"), "");
    EXPECT_FALSE(LoadOOXImage(test::pictureFile(dir.file("a.jpg"))));
    EXPECT_FALSE(LoadOOXImage(test::pictureFile(dir.file("empty.jpg"))));
    EXPECT_FALSE(LoadOOXImage(test::pictureFile(dir.file("missing.jpg"))));
}

TEST(MediaStore, NumbersPicturesInOrderAndNamesThemPerKind)
{
    MediaStore store;
    // Default images are JPEG. Their numbers run across all kinds, so the PNG is number 3, while
    // file names count within each kind, so it is fImage1.png.
    std::vector<COOXImage> images(3);
    images[2].kind = ImagePng;
    EXPECT_EQ(store.stage(images[0]), "fImage1.jpeg");
    EXPECT_EQ(store.stage(images[1]), "fImage2.jpeg");
    EXPECT_EQ(store.stage(images[2]), "fImage1.png");
    EXPECT_EQ(images[2].number, 3);
}

} // namespace
} // namespace veldar
