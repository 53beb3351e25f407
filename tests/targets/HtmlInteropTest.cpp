// A real browser opens the sites the HTML target writes: Chromium, headless, loads the frame set
// and every page, and must report nothing on its console; every local file a page refers to
// must exist.
#include "engine/ConvEngine.h"
#include "targets/FormatRegistry.h"
#include "tests/support/PdfBuilder.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

namespace veldar {
namespace {

using test::PdfBuilder;
using test::TempDir;

constexpr int kBrowserTimeoutMs = 60000;

// Returns the first of these names found on PATH, in this order. It returns an empty string when
// none is found, so the test can skip.
QString chromium()
{
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"})
        if (const QString path = QStandardPaths::findExecutable(name); !path.isEmpty()) return path;
    return {};
}

// The console lines Chromium logs while it loads `file` and the frames it holds.
QStringList consoleMessages(const QString& browser, const QString& file)
{
    QProcess p;
    // --dump-dom makes headless Chromium load the page and exit. --virtual-time-budget first lets
    // frames and scripts run for 2000 ms of virtual time, and logging to stderr at level 0 puts
    // console output where it is read below.
    p.start(browser, {"--headless", "--disable-gpu", "--no-sandbox", "--enable-logging=stderr",
                      "--log-level=0", "--virtual-time-budget=2000", "--dump-dom",
                      QUrl::fromLocalFile(file).toString()});
    // The wait's result is not checked: after a timeout, whatever stderr held by then is parsed.
    p.waitForFinished(kBrowserTimeoutMs);
    QStringList messages;
    for (const QString& line : QString::fromLocal8Bit(p.readAllStandardError()).split('\n'))
        if (line.contains(QStringLiteral(":CONSOLE"))) messages << line;
    return messages;
}

TEST(HtmlInterop, ChromiumOpensTheSiteWithoutComplaint)
{
    const QString browser = chromium();
    if (browser.isEmpty()) GTEST_SKIP() << "Chromium is not installed";
    TempDir dir;
    PdfBuilder pdf;
    // The font name carries CSS syntax in PDF name escapes (#28 and #29 are the parentheses), to
    // check that a written style cannot be broken out of.
    pdf.font("Bad", "x;background:url#28javascript:alert#281#29#29");
    const std::string picture = pdf.image(8, 8, 200, 30, 30);
    // Page one has text with HTML metacharacters, an image, and a link whose URL holds quotes.
    // Page two uses the hostile font and links to a javascript: URI.
    pdf.page("BT /Helv 12 Tf 72 700 Td (First page & a <tag>) Tj ET "
             "q 100 0 0 100 72 500 cm /" +
             picture + " Do Q")
        .link(70, 695, 200, 715, "https://example.org/?q=\"x\"")
        .page("BT /Bad 12 Tf 72 700 Td (Second) Tj ET BT /TimI 20 Tf 72 650 Td (Script) Tj ET")
        .link(70, 645, 200, 675, "javascript:alert(document.cookie)");
    pdf.save(dir.file("site.pdf"));

    const QString out = QString::fromStdString(dir.file("site"));
    QDir().mkpath(out);
    ConvEngine engine(QString::fromStdString(dir.path()), createOutputTarget);
    ConvFileInfo job;
    job.format = "html";
    job.sourcePath = QString::fromStdString(dir.file("site.pdf"));
    job.outputPath = out;
    job.outputName = QStringLiteral("site");
    // The conversion writes the frame set, the page list and one file per page into the site
    // folder.
    ASSERT_EQ(engine.ConvertDocument(job, {}).code, ResultConverted);

    const QStringList files = {"index.html", "paging.html", "page00001.html", "page00002.html"};
    // Captures every quoted src, href or background value, so each local reference can be checked
    // against the disk.
    const QRegularExpression reference(QStringLiteral("(?:src|href|background)=\"([^\"]+)\""));
    for (const QString& name : files) {
        const QString path = QDir(out).filePath(name);
        EXPECT_EQ(consoleMessages(browser, path), QStringList()) << name.toStdString();
        const QString html = QString::fromStdString(test::readFile(path.toStdString()));
        for (auto it = reference.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            // https links leave the site and cannot be checked on disk. Any other target is
            // resolved against the output folder.
            if (target.startsWith(QStringLiteral("https:"))) continue;
            EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath(target)))
                << name.toStdString() << " refers to a missing " << target.toStdString();
        }
    }
}

} // namespace
} // namespace veldar
