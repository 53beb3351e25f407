// The memory limit holds for the whole job: a page whose forms fan out into hundreds of
// thousands of drawing calls fails with the limit's message, and the process stays within the
// limit plus what the program itself takes.
#include "engine/AddressSpaceLimit.h"
#include "tests/support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace veldar;
using namespace veldar::test;

namespace {

// What the program takes besides the job's budget: its code, Qt, the standard fonts (about
// 22 MB for a small text job), with some room.
constexpr long kProgramOverheadKB = 28 * 1024;

// Forms `depth` deep, each drawing the one below four times, the last a word and a line: a
// page of 4^(depth-1) drawing calls of each kind from a file of a few kilobytes.
std::string fanningForms(int depth)
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "", "",
                                        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    const std::string leaf = "BT /F 6 Tf 10 10 Td (fan) Tj ET 0 0 m 5 5 l S";
    objects.push_back("<< /Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /Font "
                      "<< /F 5 0 R >> >> /Length " +
                      std::to_string(leaf.size()) + " >>\nstream\n" + leaf + "\nendstream");
    const std::string fourTimes = "q 1 0 0 1 1 0 cm /X Do Q q 1 0 0 1 0 1 cm /X Do Q "
                                  "q 1 0 0 1 2 1 cm /X Do Q q 1 0 0 1 1 2 cm /X Do Q";
    for (int level = 1; level < depth; ++level)
        objects.push_back("<< /Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << "
                          "/XObject << /X " +
                          std::to_string(objects.size()) + " 0 R >> >> /Length " +
                          std::to_string(fourTimes.size()) + " >>\nstream\n" + fourTimes +
                          "\nendstream");
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject "
                 "<< /X " +
                 std::to_string(objects.size()) + " 0 R >> >> /Contents 4 0 R >>";
    objects[3] = "<< /Length 5 >>\nstream\n/X Do\nendstream";
    return pdfFile(objects);
}

struct ConverterRun
{
    int status = -1;
    long maxResidentKB = 0;
    std::string err;
};

// Runs veldar-convert and reads its peak resident memory from the kernel's accounting.
ConverterRun runConverter(const std::vector<std::string>& args, const std::string& errFile)
{
    std::vector<std::string> all = {VELDAR_CONVERT};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    ConverterRun run;
    if (posix_spawn(&pid, VELDAR_CONVERT, &actions, nullptr, argv.data(), environ) != 0) return run;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.maxResidentKB = usage.ru_maxrss;
    run.err = readFile(errFile);
    return run;
}

TEST(MemoryLimit, FanningFormsFailWithTheLimitsMessageWithinTheLimitAndTheProgramsOwn)
{
    TempDir dir;
    std::ofstream(dir.file("fan.pdf"), std::ios::binary) << fanningForms(10);
    constexpr int kLimitMB = 64;
    const ConverterRun run =
        runConverter({dir.file("fan.pdf"), "--to", "txt", "-o", dir.file("fan.txt"),
                      "--memory-limit", std::to_string(kLimitMB), "-q"},
                     dir.file("err.txt"));
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("needs more memory than the limit of 64 MB"), std::string::npos)
        << run.err;
    EXPECT_LT(run.maxResidentKB, kLimitMB * 1024 + kProgramOverheadKB);
    EXPECT_TRUE(readFile(dir.file("fan.txt")).empty());
}

// A batch worker's address space is bounded besides: what the jobs' budget does not count
// fails to be allocated, not taken from the machine.
TEST(MemoryLimit, AWorkersAddressSpaceIsBoundedByTheLimitAndTheStatedOverhead)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr size_t kLimitMB = 64;
        if (!AddressSpaceLimit::apply(kLimitMB)) std::_Exit(2);
        const size_t beyond = (kLimitMB + AddressSpaceLimit::kOverheadMB + 64) << 20;
        void* block = std::malloc(beyond);
        std::_Exit(block ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the allocation went through, 2: no limit set";
}

} // namespace
