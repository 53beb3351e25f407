/*
 * Runs --debug-layout on one PDF and writes the analysis as PNG pictures. The password comes from
 * PasswordSource::given: an error stops the run with ExitPasswordMissing, and no password at all
 * goes on with an empty one. For each selected page, the page is probed at 300 dpi and rendered at
 * 150 dpi, and LayoutPainter draws the analysis over it scaled by 0.5. Each picture is saved as a
 * PNG and one summary line is printed. Any std::exception thrown is reported as ExitCannotOpen.
 */
#include "cli/LayoutDebugCommand.h"

#include "cli/PasswordSource.h"

#include "engine/ConvEngine.h"
#include "engine/layout/debug/LayoutPainter.h"
#include "engine/layout/debug/LayoutProbe.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace veldar::cli {

namespace {

// The analysis works at the Office resolution; the pictures are drawn at half of it, which
// is enough to see every rule and keeps the files small.
constexpr float kAnalysisDpi = 300;
constexpr double kPictureScale = 0.5;

// With several pages, "out.png" for page 3 becomes "out-3.png" in the same folder.
// completeBaseName drops only the last suffix, so "a.b.png" gives "a.b-3.png". With one page the
// name is used exactly as given.
QString outputFor(const QString& requested, int page, bool onePage)
{
    if (onePage) return requested;
    const QFileInfo info(requested);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-%1.png").arg(page));
}

void describe(const ProbedPage& page, const QString& file)
{
    int tables = 0;
    // isTable adds 0 or 1, so `tables` counts the bands marked as tables.
    for (const BandLayout& b : page.layout.bands)
        tables += b.band.isTable;
    std::printf("page %d: %zu lines, %zu ruled cells, %zu bands (%d tables), %zu text blocks; "
                "extraction %.1f ms, rules %.1f ms, layout %.1f ms -> %s\n",
                page.pageNumber, page.lines.size(), page.cells.size(), page.layout.bands.size(),
                tables, page.layout.textBlocks.size(), page.extractSeconds * 1000,
                page.rulesSeconds * 1000, page.layoutSeconds * 1000, qPrintable(file));
}

} // namespace

int runLayoutDebug(const CommandLine& cl)
{
    if (cl.inputs.size() != 1) {
        std::fprintf(stderr, "veldar-convert: --debug-layout takes exactly one PDF\n");
        return ExitUsage;
    }
    const QString& input = cl.inputs.front();
    QString error;
    const QByteArray password = PasswordSource(cl.passwordFile).given(error).value_or(QByteArray());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(input), qPrintable(error));
        return ExitPasswordMissing;
    }
    try {
        LayoutProbe probe(input, password);
        std::vector<int> pages;
        // A result of zero is taken as a selection that fits no page of this document.
        if (ConvEngine::BuildPageList(cl.pages, probe.pageCount(), pages) == 0) {
            std::fprintf(stderr,
                         "%s: the page selection '%s' does not fit a document of %d pages\n",
                         qPrintable(input), cl.pages.constData(), probe.pageCount());
            return ExitFailed;
        }
        for (int n : pages) {
            const ProbedPage page = probe.probe(n, kAnalysisDpi);
            QImage image = probe.render(n, float(kAnalysisDpi * kPictureScale));
            LayoutPainter::paint(image, page, kPictureScale);
            // Whether a page number is added depends on how many pages were selected, not on how
            // many the document has.
            const QString file = outputFor(cl.debugLayout, n, pages.size() == 1);
            // Stops at the first picture that cannot be written; the pictures already saved stay.
            if (!image.save(file, "PNG")) {
                std::fprintf(stderr, "%s: cannot write %s\n", qPrintable(input), qPrintable(file));
                return ExitFailed;
            }
            describe(page, file);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(input), e.what());
        return ExitCannotOpen;
    }
    return ExitConverted;
}

} // namespace veldar::cli
