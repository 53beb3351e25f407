/*
 * Converts one or many input files named on the command line, either in this process or by passing
 * them to worker processes. run gathers the inputs and checks or creates the -o folder. It then
 * hands the files to ParallelBatch, which gets this program's own path and the worker arguments,
 * or calls convertOne on each file in turn. A process started with the worker flag instead answers
 * requests in serveParent. convertOne checks and unlocks the file, builds its page list and picks
 * an output location, then runs the shared engine on a background thread while watching for
 * Ctrl-C.
 */
#include "cli/BatchConverter.h"

#include "cli/BatchSummary.h"
#include "cli/Interrupt.h"
#include "cli/ParallelBatch.h"
#include "cli/WorkerProtocol.h"

#include "common/ScratchFolder.h"
#include "engine/AddressSpaceLimit.h"
#include "targets/FormatRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUuid>

#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

namespace veldar::cli {

namespace {

// How many times a person at the terminal may retype a wrong password.
constexpr int kPromptTries = 3;

// Messages go to standard error, which leaves standard output free for converted text and for
// worker answers.
void say(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// Any code not listed here, ResultConverted among them, reads as converted.
QString describe(int result)
{
    switch (result) {
    case ResultPasswordMissing:
        return QStringLiteral("skipped: it is protected and no password was given");
    case ResultFailed:
        return QStringLiteral("conversion failed");
    case ResultCannotOpen:
        return QStringLiteral(
            "cannot open it (missing, unreadable, not a PDF, damaged, or wrong password)");
    case ResultStopped:
        return QStringLiteral("stopped");
    default:
        return QStringLiteral("converted");
    }
}

} // namespace

// The memory limit in MB and the per-page time limit are given to the engine once, so they hold
// for every file this object converts.
BatchConverter::BatchConverter(const CommandLine& commandLine, const QString& applicationFolder)
    : cl_(commandLine), engine_(applicationFolder, createOutputTarget),
      passwords_(commandLine.passwordFile), progress_(!commandLine.quiet)
{
    engine_.setLimits({size_t(commandLine.memoryLimitMB), commandLine.pageTimeLimit});
}

int BatchConverter::run()
{
    if (cl_.batchWorker) return serveParent();
    QStringList errors;
    const std::vector<BatchInput> files = collectBatchInputs(
        cl_.inputs, cl_.recursive, cl_.format->source == FormatSource::Images, errors);
    for (const QString& e : errors)
        say(QStringLiteral("veldar-convert: ") + e);
    // Any input error ends the batch with ExitUsage before a file is converted, after every error
    // has been printed.
    if (!errors.isEmpty()) return ExitUsage;
    // With --recursive, even a single file found counts as many, so -o is treated as a folder and
    // the summary is printed.
    const bool many = files.size() > 1 || cl_.recursive;
    if (many && !cl_.output.isEmpty() && !cl_.toStandardOutput()) {
        // Several files go into the -o folder, made when it is not there yet.
        const QFileInfo out(cl_.output);
        if (out.exists() && !out.isDir()) {
            say(QStringLiteral("veldar-convert: with several files, -o must name a folder, and "
                               "%1 is a file")
                    .arg(cl_.output));
            return ExitUsage;
        }
        if (!out.exists() && !QDir().mkpath(out.absoluteFilePath())) {
            say(QStringLiteral("veldar-convert: cannot create the folder %1").arg(cl_.output));
            return ExitFailed;
        }
    }
    // A jobs count of 0 or less means one job per hardware thread. Worker processes are used only
    // for two or more files, and never when text goes to standard output; for example, -j 4 with
    // one file converts in this process.
    const int jobs = cl_.jobs > 0 ? cl_.jobs : QThread::idealThreadCount();
    BatchSummary summary;
    if (jobs > 1 && files.size() > 1 && !cl_.toStandardOutput()) {
        summary = ParallelBatch(QCoreApplication::applicationFilePath(),
                                ParallelBatch::workerArguments(cl_.conversionArguments,
                                                               cl_.output))
                      .run(files, jobs);
    } else {
        for (const BatchInput& file : files) {
            // After Ctrl-C the files not reached yet count as skipped.
            summary.add(file.path, interrupted() ? FileOutcome{ExitStopped, {}} : convertOne(file));
        }
    }
    if (many) say(summary.text());
    return summary.status;
}

int BatchConverter::serveParent()
{
    // A worker only converts: the whole process is bounded, so that what the jobs' memory cap
    // does not count cannot take the machine either.
    if (!AddressSpaceLimit::apply(size_t(cl_.memoryLimitMB)))
        say(QStringLiteral("veldar-convert: cannot bound the worker's memory"));
    // Requests arrive one line per file on standard input. Each is converted and answered with one
    // outcome on standard output, flushed at once so the parent can read it without waiting.
    QFile requests;
    if (!requests.open(stdin, QIODevice::ReadOnly)) return ExitUsage;
    while (!interrupted()) {
        const QByteArray line = requests.readLine();
        if (line.isEmpty()) break; // the parent has no more files
        const auto file = WorkerProtocol::parseRequest(line);
        if (!file) {
            say(QStringLiteral("veldar-convert: not a request from a batch: %1")
                    .arg(QString::fromUtf8(line.trimmed())));
            return ExitUsage;
        }
        const QByteArray answer = WorkerProtocol::outcome(convertOne(*file));
        if (std::fwrite(answer.constData(), 1, size_t(answer.size()), stdout) !=
                size_t(answer.size()) ||
            std::fflush(stdout) != 0)
            return ExitFailed; // the parent is gone
    }
    // Ctrl-C ends the loop before the next request is read, and the worker then reports itself as
    // stopped.
    return interrupted() ? ExitStopped : ExitConverted;
}

// Several switches name the opposite of the engine's option, hence the negations. An empty cover
// path means no cover.
ConvOptions BatchConverter::options() const
{
    ConvOptions o;
    o.ocrEnabled = cl_.ocr;
    o.imagePerPage = !cl_.extractImages;
    o.imageExtension = cl_.imageExtension;
    o.epubTextAndImages = !cl_.epubPageImages;
    o.epubNoCover = cl_.epubCover.isEmpty();
    if (!o.epubNoCover) o.epubCoverPath = QFileInfo(cl_.epubCover).absoluteFilePath();
    o.ocrLanguage = cl_.ocrLanguage;
    o.ocrForce = cl_.ocrForce;
    o.ocrAccurate = cl_.ocrAccurate;
    o.excelSheetPerPage = !cl_.excelOneSheet;
    o.excelWithoutFormatting = !cl_.excelKeepFormat;
    o.excelOnlyTables = cl_.excelOnlyTables;
    o.htmlIgnoreLinks = cl_.htmlNoLinks;
    o.htmlIgnoreImages = cl_.htmlNoImages;
    return o;
}

// Chooses where one input's output goes. For standard output it is a fresh uniquely named .txt in
// the scratch folder; if -o is not a folder, it is that exact path. Otherwise
// OutputLocation::prepare picks a name in the input's own folder, or in -o plus the input's
// subfolder. error is set whenever nothing is returned.
std::optional<OutputLocation> BatchConverter::outputFor(const BatchInput& input,
                                                        QString& error) const
{
    if (cl_.toStandardOutput()) {
        // The text is made in the scratch folder and then handed on.
        if (ScratchFolder::path().isEmpty()) {
            error = ScratchFolder::problem();
            return std::nullopt;
        }
        const QString path = QDir(ScratchFolder::path())
                                 .filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                           QStringLiteral(".txt"));
        return OutputLocation{path, QFileInfo(path).fileName()};
    }
    const QFileInfo out(cl_.output);
    // -o names the output itself for one input, unless it is an existing folder.
    if (!cl_.output.isEmpty() && !out.isDir()) {
        if (!out.absoluteDir().exists()) {
            error = QStringLiteral("the folder of %1 does not exist").arg(cl_.output);
            return std::nullopt;
        }
        OutputLocation location{out.absoluteFilePath(), out.fileName()};
        // Formats whose naming asks for a folder get the -o path itself created as that folder.
        if (cl_.format->naming.folder && !QDir().mkpath(location.path)) {
            error = QStringLiteral("cannot create the folder %1").arg(location.path);
            return std::nullopt;
        }
        return location;
    }
    // For example, -o out with an input whose subfolder is a/b gives out/a/b.
    const QString folder = cl_.output.isEmpty()
                               ? QFileInfo(input.path).absolutePath()
                               : QDir(out.absoluteFilePath()).filePath(input.subfolder);
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create the folder %1").arg(folder);
        return std::nullopt;
    }
    auto location = OutputLocation::prepare(folder, input.path, cl_.format->naming);
    if (!location) error = QStringLiteral("cannot create an output folder in %1").arg(folder);
    return location;
}

// Returns true with job.totalPages set when the file opens. The first count, made with an empty
// password, tells whether the file is encrypted. On false, status holds the exit code and the
// reason has already been printed.
bool BatchConverter::unlock(const QString& input, ConvFileInfo& job, int& status)
{
    uint8_t encrypted = 0;
    const int pages = engine_.CountPages(input, {}, encrypted);
    if (!encrypted) {
        job.totalPages = pages;
        if (pages < 0) {
            status = ExitCannotOpen;
            say(QStringLiteral("%1: %2: %3")
                    .arg(input, describe(ResultCannotOpen),
                         QString::fromStdString(engine_.lastError())));
            return false;
        }
        return true;
    }
    job.encrypted = 1;
    QString error;
    // An error from the password source skips the file as password missing, without trying to open
    // it.
    std::optional<QByteArray> password = passwords_.given(error);
    if (!error.isEmpty()) {
        say(QStringLiteral("%1: %2").arg(input, error));
        status = ExitPasswordMissing;
        return false;
    }
    // Prompting happens only when no password was given and the user can be asked; it then allows
    // up to three tries, while a given password gets one. A prompt that returns nothing ends the
    // loop as a missing password. A password that fails on the last try counts as cannot open.
    const bool asking = !password && PasswordSource::canPrompt();
    for (int attempt = 0; attempt < (asking ? kPromptTries : 1); ++attempt) {
        if (asking) password = PasswordSource::prompt(QFileInfo(input).fileName());
        if (!password) break;
        const int count = engine_.CountPages(input, *password, encrypted);
        if (count >= 0) {
            job.password = *password;
            job.totalPages = count;
            return true;
        }
        if (asking && attempt + 1 < kPromptTries) say(QStringLiteral("Wrong password, try again."));
    }
    if (!password) {
        status = ExitPasswordMissing;
        say(QStringLiteral("%1: %2").arg(input, describe(ResultPasswordMissing)));
    } else {
        status = ExitCannotOpen;
        say(QStringLiteral("%1: cannot open it: wrong password").arg(input));
    }
    return false;
}

FileOutcome BatchConverter::convertOne(const BatchInput& file)
{
    const QString& input = file.path;
    ConvFileInfo job;
    job.sourcePath = QFileInfo(input).absoluteFilePath();
    job.format = cl_.format->key;
    job.pageSelection = cl_.pages;
    int status = ExitConverted;
    // Parsed once, here; the engine converts the list as it stands.
    std::vector<int> pages;
    // Image inputs skip the existence check, the unlocking and the page list, so their JobControl
    // gets an empty list.
    if (cl_.format->source != FormatSource::Images) {
        if (!QFileInfo::exists(input)) {
            say(QStringLiteral("%1: no such file").arg(input));
            return {ExitCannotOpen, {}};
        }
        if (!unlock(input, job, status)) return {status, {}};
        // A result of 0 means the selection does not fit the page count, so the file fails before
        // any output location is made.
        if (ConvEngine::BuildPageList(job.pageSelection, job.totalPages, pages) == 0) {
            say(QStringLiteral("%1: the page selection '%2' does not fit a document of %3 pages")
                    .arg(input, QString::fromLatin1(job.pageSelection))
                    .arg(job.totalPages));
            return {ExitFailed, {}};
        }
    }
    QString error;
    const auto location = outputFor(file, error);
    if (!location) {
        say(QStringLiteral("%1: %2").arg(input, error));
        return {ExitFailed, {}};
    }
    job.outputPath = location->path;
    job.outputName = location->name;

    // The page list moves into the job's control, which also carries cancellation and progress
    // between the two threads.
    JobControl control(std::move(pages));
    const ConvResult converted = runEngine(job, options(), control);
    const int result = converted.code;
    // Text for standard output is copied there and its scratch file removed. The file's status
    // then depends on that copy.
    if (result == ResultConverted && cl_.toStandardOutput())
        return {copyTextToStandardOutput(location->path) ? int(ExitConverted) : int(ExitFailed),
                {}};
    if (result == ResultConverted) return {ExitConverted, location->path};
    // A folder made for this job and left empty is of no use to anyone.
    if (cl_.format->naming.folder) QDir().rmdir(location->path);
    QString detail = QString::fromStdString(converted.message);
    say(QStringLiteral("%1: %2%3")
            .arg(input, describe(result),
                 detail.isEmpty() ? QString() : QStringLiteral(": ") + detail));
    // Stopped becomes ExitStopped; any other result code is returned unchanged as the file's
    // status.
    return {result == ResultStopped ? int(ExitStopped) : result, {}};
}

// The engine runs on its own thread so this one can poll every 100 ms, turning Ctrl-C into a
// cancel request and redrawing progress. The lambda's references stay valid because get() waits
// for that thread before this method returns.
ConvResult BatchConverter::runEngine(const ConvFileInfo& job, const ConvOptions& options,
                                     JobControl& control)
{
    // A Ctrl-C that came before the start cancels the job before the engine is launched.
    if (interrupted()) control.cancel();
    auto done = std::async(std::launch::async, [&] {
        return cl_.format->source == FormatSource::Images
                   ? engine_.ConvertImageOcr(job, options, control)
                   : engine_.ConvertDocument(job, options, control);
    });
    const QString label = QFileInfo(job.sourcePath).fileName();
    while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        if (interrupted()) control.cancel();
        progress_.show(label, control.progress());
    }
    progress_.finish();
    return done.get();
}

// Reads and then deletes the scratch text. The file is removed even when it could not be read.
bool BatchConverter::copyTextToStandardOutput(const QString& path)
{
    QFile file(path);
    const bool read = file.open(QIODevice::ReadOnly);
    QByteArray bytes = read ? file.readAll() : QByteArray();
    file.remove();
    if (!read) {
        say(QStringLiteral("cannot read the text made in %1").arg(path));
        return false;
    }
    // The file is UTF-16LE with a byte-order mark at every page and CR LF line ends; a pipe
    // wants plain UTF-8 lines.
    QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    // The size was halved into 16-bit units above, so an odd last byte is left out. Marks occur at
    // every page, so all are removed: mark, 'a', CR LF, 'b' becomes 'a', newline, 'b'.
    text.remove(QChar(0xFEFF));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QByteArray utf8 = text.toUtf8();
    // Success needs every byte written and a successful flush, so a closed pipe shows up here as a
    // failure.
    const bool written =
        std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout) == size_t(utf8.size()) &&
        std::fflush(stdout) == 0;
    if (!written) say(QStringLiteral("cannot write to the standard output"));
    return written;
}

} // namespace veldar::cli
