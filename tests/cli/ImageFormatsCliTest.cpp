/*
 * Runs the converter three times in a temporary folder on a two-page PDF whose only picture is on
 * page 2, and checks the folders the image outputs land in. Each run takes the next free folder
 * name, "report_imgs", then "report_imgs (1)" and "report_imgs (2)", and names its files after
 * that folder with four-digit page numbers. A rendered page and a picture extracted from that page
 * get different file names.
 */
#include "tests/support/PdfBuilder.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using veldar::test::PdfBuilder;
using veldar::test::TempDir;

// Runs veldar-convert in `folder`; returns its exit status.
int run(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(VELDAR_CONVERT), arguments + QStringList{"--quiet"});
    // A run that does not finish within a minute reports -1, so the status comparison fails and
    // the test does not hang.
    if (!process.waitForFinished(60000)) return -1;
    return process.exitCode();
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Each run writes into a new folder named by the window's rule, and its pictures carry that
// folder's name.
TEST(ImageFormatsCli, WritesIntoTheNextFreeFolder)
{
    TempDir dir;
    PdfBuilder pdf;
    // The picture is a 2 by 2 image named Im0; page 1 is empty and page 2 draws the picture scaled
    // to 100 by 100.
    pdf.image(2, 2, 0, 128, 0);
    pdf.page("").page("q 100 0 0 100 50 50 cm /Im0 Do Q");
    pdf.save(dir.file("report.pdf"));
    const QString folder = QString::fromStdString(dir.path());

    EXPECT_EQ(run({"report.pdf", "--to", "png"}, folder), 0);
    EXPECT_EQ(run({"report.pdf", "--to", "jpg", "--pages", "2"}, folder), 0);
    EXPECT_EQ(run({"report.pdf", "--to", "tiff", "--extract-images"}, folder), 0);

    // png renders every page, so two files; jpg with --pages 2 renders only the second page; tiff
    // with --extract-images writes page 2's one picture, named "-0002(1)".
    EXPECT_EQ(filesIn(folder + "/report_imgs"),
              QStringList({"report_imgs-0001.png", "report_imgs-0002.png"}));
    EXPECT_EQ(filesIn(folder + "/report_imgs (1)"), QStringList({"report_imgs (1)-0002.jpg"}));
    EXPECT_EQ(filesIn(folder + "/report_imgs (2)"), QStringList({"report_imgs (2)-0002(1).tiff"}));
}

} // namespace
