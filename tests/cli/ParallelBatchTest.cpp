// The batch scheduler against stand-in workers: a shell script that speaks the workers'
// protocol and dies or stops on the files named so.
#include "cli/ParallelBatch.h"
#include "cli/WorkerProtocol.h"

#include "tests/support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

using namespace veldar::cli;

namespace {

// Answers "done 0 <path>.txt" for each file; a file named "crash…" kills the worker, one
// named "stop…" ends it as a stopped conversion does.
constexpr char kWorker[] = R"(#!/bin/sh
while read -r word path sub; do
  case "$path" in
    *crash*) kill -SEGV $$ ;;
    *stop*) exit 4 ;;
  esac
  echo "done 0 $path.txt"
done
)";

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "parallel-batch-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

struct Case
{
    std::vector<const char*> files;
    int jobs;
    int converted, failed, skipped, status;
};

class Scheduling : public testing::TestWithParam<Case>
{
};

TEST_P(Scheduling, AWorkerThatEndsTakesOnlyItsFileWithIt)
{
    app();
    veldar::test::TempDir dir;
    const QString worker = QString::fromStdString(dir.file("worker.sh"));
    QFile script(worker);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(kWorker);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const Case& c = GetParam();
    std::vector<BatchInput> files;
    for (const char* n : c.files)
        files.push_back({QString::fromLatin1(n), {}});
    const BatchSummary s = ParallelBatch(worker, {}).run(files, c.jobs);
    EXPECT_EQ(s.converted, c.converted);
    EXPECT_EQ(s.failed, c.failed);
    EXPECT_EQ(s.skipped, c.skipped);
    EXPECT_EQ(s.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Scheduling,
    testing::Values(
        Case{{"a", "b", "c"}, 2, 3, 0, 0, ExitConverted},
        // More jobs than files: no idle worker waits for work that never comes.
        Case{{"a"}, 8, 1, 0, 0, ExitConverted},
        // The files after a crash are still converted, by the worker that replaces it.
        Case{{"a", "crash", "b", "c", "d"}, 1, 4, 1, 0, ExitFailed},
        Case{{"crash1", "a", "crash2", "b"}, 2, 2, 2, 0, ExitFailed},
        // The batch's status is that of the first file in the given order that did not
        // convert, whichever worker ended first.
        Case{{"stop", "crash"}, 2, 0, 1, 1, ExitStopped}));

TEST(WorkerProtocol, NamesWithSpacesAndLineBreaksSurviveTheLine)
{
    const BatchInput odd{QStringLiteral("/in/a b\n\t%c.pdf"), QString()};
    const QByteArray line = WorkerProtocol::request(odd);
    EXPECT_EQ(line.count('\n'), 1);
    const auto back = WorkerProtocol::parseRequest(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->path, odd.path);
    EXPECT_EQ(back->subfolder, QString());
    const auto outcome = WorkerProtocol::parseOutcome(WorkerProtocol::outcome({3, "x y"}));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->status, 3);
    EXPECT_EQ(outcome->output, "x y");
    EXPECT_FALSE(WorkerProtocol::parseRequest("done 0 x"));
    EXPECT_FALSE(WorkerProtocol::parseOutcome("done zero x"));
}

} // namespace
