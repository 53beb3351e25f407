// What the Word writer costs per page, on pages shaped like real ones: a 300 dpi background
// render (reduced before it is stored), sixty lines of text in two columns and a table.
// Compare with the rendering every page needs anyway: `mutool draw -r 300` on a corpus file.

#include "common/PageRecords.h"
#include "common/ScratchFolder.h"
#include "office/COOXConverter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace veldar {
namespace {

constexpr int kWidth = 2550, kHeight = 3300; // Letter at 300 dpi
constexpr int kLinesPerPage = 60;

// Writes a kWidth × kHeight RGB JPEG with the library's default settings, so the stored background
// is as large as a real page render.
void writeBackground(const QString& path)
{
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(kWidth * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        // x counts bytes, three per pixel, so a block is 300 bytes (100 pixels) wide and 300 rows
        // tall. Each byte is 240 plus a 4-bit block number: on row 0, bytes 0–299 get 240 and
        // bytes 300–599 get 241. Every value stays within 240–255.
        for (int x = 0; x < kWidth * 3; ++x)
            row[x] = static_cast<unsigned char>(240 + ((x / 300 + cinfo.next_scanline / 300) & 15));
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(file);
}

// Lines are 48 pixels apart starting at y = 200, so the last one spans 3032–3072, inside the
// 3300-pixel page. Each line holds a left span at x 200–1200 and a right span at 1400–2400.
std::vector<TextLine> pageText()
{
    std::vector<TextLine> lines;
    for (int i = 0; i < kLinesPerPage; ++i) {
        TextLine line;
        const int top = 200 + i * 48;
        for (int column = 0; column < 2; ++column) {
            TextSpan span;
            span.text = u"The quick brown fox jumps over the lazy dog";
            span.rect = {200 + column * 1200, top, 1200 + column * 1200, top + 40};
            span.fontName = column ? "Times-Roman" : "Helvetica";
            span.size = 10;
            line.spans.push_back(span);
        }
        line.rebound();
        lines.push_back(line);
    }
    return lines;
}

void BM_WordDocument(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    ScratchFolder::redirect(dir.filePath("staging"));
    const QString master = dir.filePath("master.jpg");
    writeBackground(master);
    QFile file(master);
    file.open(QIODevice::ReadOnly);
    const EncodedPicture background{file.readAll(), "jpg", QStringLiteral("temp.jpg"), kWidth,
                                    kHeight, 300};
    const std::vector<TextLine> lines = pageText();
    // One grid reference per line, with row i pointing at text line i.
    std::vector<GridCell> refs;
    for (int i = 0; i < kLinesPerPage; ++i) {
        GridCell ref;
        ref.row = i;
        ref.textIndex = i;
        ref.hasText = GridCellOneLine;
        refs.push_back(ref);
    }
    // The setup above runs once. Each timed iteration builds a fresh converter and writes a whole
    // document of `pages` identical pages.
    for (auto _ : state) {
        COOXConverter conv;
        conv.BeginDocument(TargetWord, pages);
        for (int p = 1; p <= pages; ++p) {
            conv.BeginPage(p, 300, kWidth, kHeight, TargetWord);
            conv.AddImage({0, 0, kWidth, kHeight}, 300, background, TargetWord, 1);
            conv.AddTextFlow(lines, refs, {0, 0, kWidth, kHeight}, TargetWord, true);
        }
        if (!conv.SaveDocument(TargetWord, dir.filePath("out.docx")))
            state.SkipWithError("save failed");
    }
    // kIsRate divides the pages written over all iterations by the elapsed time, which gives pages
    // per second.
    state.counters["pages/s"] =
        benchmark::Counter(double(pages) * state.iterations(), benchmark::Counter::kIsRate);
}
// Arg(20) is the page count per document. UseRealTime measures wall-clock time rather than CPU
// time.
BENCHMARK(BM_WordDocument)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace veldar

BENCHMARK_MAIN();
