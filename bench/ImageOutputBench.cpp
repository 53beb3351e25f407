// Page pictures at 300 dpi: veldar-convert beside mutool draw and pdftoppm on the same pages,
// in the same run. Every tool runs as its own process, so wall time and peak memory are
// measured the same way for all of them.
//
//   image_output_bench [--repeat N] [PDF...]
//
// Without files it takes a sample of the shared corpus. Prints, per format, pages per second
// (median of N runs over all files), the time relative to veldar-convert's, and the largest
// peak RSS of any single run. mutool draw writes no JPEG, so JPEG is set beside pdftoppm only.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern "C" {
#include <mupdf/fitz.h>
}

namespace fs = std::filesystem;

namespace {

// The goal: PNG pages no slower than this multiple of mutool draw (the same rasteriser).
constexpr double kPngGoalRatio = 1.1;
constexpr int kDefaultRepeat = 3;

const char* const kSample[] = {
    "layout/pdfjs__tracemonkey.pdf",       // 14 pages of text, formulas and figures
    "images/pdf2docx__demo-issue-340.pdf", // 8 pages with CMYK, alpha and rotated images
    "text/pdfbox__cweb.pdf",               // 28 pages of dense text
    "tables/icdar2013__eu-004.pdf",        // 15 pages of ruled tables
};

struct Run
{
    double seconds = 0;
    long peakKb = 0;
    int status = 0;
};

// Runs `argv` with its output discarded; wall time and the child's peak resident set.
Run runProcess(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKb = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Number of pages of `pdf`, 0 when MuPDF cannot open it.
int pageCount(const std::string& pdf)
{
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    if (!ctx) return 0;
    fz_document* volatile doc = nullptr;
    volatile int pages = 0;
    fz_try(ctx)
    {
        fz_register_document_handlers(ctx);
        doc = fz_open_document(ctx, pdf.c_str());
        pages = fz_count_pages(ctx, doc);
    }
    fz_always(ctx)
    {
        fz_drop_document(ctx, doc);
    }
    fz_catch(ctx)
    {
        pages = 0;
    }
    fz_drop_context(ctx);
    return pages;
}

// One way of rendering every page of a PDF; in `arguments`, "{pdf}" stands for the file and
// "{out}" for an empty folder.
struct Tool
{
    std::string name;
    std::string format;
    std::vector<std::string> arguments;

    std::vector<std::string> command(const std::string& pdf, const std::string& out) const
    {
        std::vector<std::string> argv;
        for (std::string a : arguments) {
            for (const auto& [key, value] : {std::pair{"{pdf}", pdf}, std::pair{"{out}", out}})
                if (const size_t at = a.find(key); at != std::string::npos)
                    a.replace(at, std::string(key).size(), value);
            argv.push_back(a);
        }
        return argv;
    }
};

const std::vector<Tool>& tools()
{
    static const std::vector<Tool> list = {
        {"veldar-convert", "png", {VELDAR_CONVERT, "{pdf}", "--to", "png", "-q", "-o", "{out}/p"}},
        {"mutool draw",
         "png",
         {"mutool", "draw", "-q", "-r", "300", "-o", "{out}/%d.png", "{pdf}"}},
        {"pdftoppm", "png", {"pdftoppm", "-r", "300", "-png", "{pdf}", "{out}/p"}},
        {"veldar-convert", "jpg", {VELDAR_CONVERT, "{pdf}", "--to", "jpg", "-q", "-o", "{out}/p"}},
        {"pdftoppm", "jpg", {"pdftoppm", "-r", "300", "-jpeg", "{pdf}", "{out}/p"}},
    };
    return list;
}

struct Result
{
    double seconds = 0; // median over the runs, summed over the files
    long peakKb = 0;    // largest single run
    bool failed = false;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Each tool's median time per file, summed over the files, and its largest peak memory.
std::vector<Result> measure(const std::vector<std::string>& files, int repeat)
{
    const fs::path scratch =
        fs::temp_directory_path() / ("veldar-image-bench-" + std::to_string(getpid()));
    std::vector<Result> results(tools().size());
    for (const std::string& pdf : files) {
        std::vector<std::vector<double>> times(tools().size());
        // Rounds alternate the tools so that a busy moment of the machine hits all of them.
        for (int round = 0; round < repeat; ++round) {
            for (size_t t = 0; t < tools().size(); ++t) {
                fs::remove_all(scratch);
                fs::create_directories(scratch);
                const Run run = runProcess(tools()[t].command(pdf, scratch.string()));
                times[t].push_back(run.seconds);
                results[t].peakKb = std::max(results[t].peakKb, run.peakKb);
                results[t].failed |= run.status != 0;
            }
        }
        for (size_t t = 0; t < tools().size(); ++t)
            results[t].seconds += median(times[t]);
    }
    fs::remove_all(scratch);
    return results;
}

void report(const std::vector<Result>& results, int pages)
{
    std::printf("%-6s %-16s %9s %9s %12s %14s\n", "format", "tool", "pages/s", "time s", "÷ veldar",
                "peak RSS MiB");
    const auto secondsOf = [&](const std::string& name, const std::string& format) {
        for (size_t t = 0; t < tools().size(); ++t)
            if (tools()[t].name == name && tools()[t].format == format) return results[t].seconds;
        return 0.0;
    };
    for (size_t t = 0; t < tools().size(); ++t) {
        const Tool& tool = tools()[t];
        const Result& r = results[t];
        std::printf("%-6s %-16s %9.2f %9.2f %12.2f %14.1f%s\n", tool.format.c_str(),
                    tool.name.c_str(), pages / r.seconds, r.seconds,
                    r.seconds / secondsOf("veldar-convert", tool.format), r.peakKb / 1024.0,
                    r.failed ? "  (a run failed)" : "");
    }
    const double ratio = secondsOf("veldar-convert", "png") / secondsOf("mutool draw", "png");
    std::printf("\nPNG: veldar-convert takes %.2f × the time of mutool draw (goal ≤ %.2f): %s\n",
                ratio, kPngGoalRatio, ratio <= kPngGoalRatio ? "met" : "NOT met");
}

} // namespace

int main(int argc, char* argv[])
{
    int repeat = kDefaultRepeat;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
        else
            files.push_back(fs::absolute(a).string());
    }
    if (files.empty())
        for (const char* f : kSample)
            files.push_back(std::string(VELDAR_CORPUS_DIR) + "/" + f);
    int pages = 0;
    for (const std::string& f : files)
        pages += pageCount(f);

    const std::vector<Result> results = measure(files, repeat);
    std::printf("%d pages in %zu files, 300 dpi, median of %d runs\n\n", pages, files.size(),
                repeat);
    report(results, pages);
    return 0;
}
