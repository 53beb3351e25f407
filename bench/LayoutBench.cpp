// How much the layout analysis costs next to the extraction it follows, page by page, on the
// corpus's table and layout files (or the PDFs given on the command line). Beside each file:
// MuPDF's own text extraction of the same pages (mutool), when installed, as a reference.
//
//   layout_bench [--pages N] [FILE.pdf ...]

#include "engine/layout/debug/LayoutProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>

namespace {

constexpr int kDefaultPages = 5;

struct Totals
{
    int pages = 0;
    double extract = 0, rules = 0, layout = 0, peer = 0;
};

QStringList corpusFiles()
{
    QStringList files;
    const QString corpus = QStringLiteral(VELDAR_CORPUS_DIR);
    for (const char* folder : {"tables", "layout"}) {
        const QDir dir(corpus + "/" + folder);
        for (const QString& f : dir.entryList({"*.pdf"}, QDir::Files, QDir::Name))
            files << dir.filePath(f);
    }
    return files;
}

// Seconds mutool takes to extract the structured text of pages 1..n, or -1 without mutool.
double peerSeconds(const QString& file, int n)
{
    QElapsedTimer timer;
    timer.start();
    QProcess mutool;
    mutool.start(QStringLiteral("mutool"), {"draw", "-q", "-F", "stext", "-o", "/dev/null", file,
                                            QStringLiteral("1-%1").arg(n)});
    if (!mutool.waitForFinished(120000) || mutool.exitCode() != 0) return -1;
    return timer.nsecsElapsed() / 1e9;
}

void measure(const QString& file, int maxPages, Totals& totals)
{
    veldar::LayoutProbe probe(file);
    const int n = std::min(probe.pageCount(), maxPages);
    Totals t;
    for (int p = 1; p <= n; ++p) {
        const veldar::ProbedPage page = probe.probe(p);
        t.extract += page.extractSeconds;
        t.rules += page.rulesSeconds;
        t.layout += page.layoutSeconds;
        ++t.pages;
    }
    t.peer = peerSeconds(file, n);
    std::printf("%-44.44s %3d %9.1f %8.2f %8.2f %7.1f%% %9.1f\n",
                qPrintable(QFileInfo(file).fileName()), t.pages, t.extract * 1000, t.rules * 1000,
                t.layout * 1000, 100 * (t.rules + t.layout) / t.extract,
                t.peer < 0 ? -1 : t.peer * 1000);
    totals.pages += t.pages;
    totals.extract += t.extract;
    totals.rules += t.rules;
    totals.layout += t.layout;
    totals.peer += std::max(0.0, t.peer);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int maxPages = kDefaultPages;
    if (args.size() >= 2 && args.front() == "--pages") {
        maxPages = args[1].toInt();
        args = args.mid(2);
    }
    const QStringList files = args.isEmpty() ? corpusFiles() : args;
    std::printf("%-44s %3s %9s %8s %8s %8s %9s\n", "file", "pp", "extr ms", "rules ms", "layout ms",
                "ratio", "mutool ms");
    Totals totals;
    for (const QString& f : files) {
        try {
            measure(f, maxPages, totals);
        } catch (const std::exception& e) {
            std::printf("%-44.44s cannot be read: %s\n", qPrintable(QFileInfo(f).fileName()),
                        e.what());
        }
    }
    std::printf("all: %d pages, extraction %.0f ms, rules %.1f ms, layout %.1f ms: analysis = "
                "%.1f%% of extraction (mutool text extraction %.0f ms)\n",
                totals.pages, totals.extract * 1000, totals.rules * 1000, totals.layout * 1000,
                100 * (totals.rules + totals.layout) / totals.extract, totals.peer * 1000);
    return 0;
}
