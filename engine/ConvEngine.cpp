/*
 * Runs conversion jobs through a private Impl that owns the MuPDF context, the open document, the
 * current page's records and one output target per format, and that also serves as the JobContext
 * those targets call back into. A document job clears the previous job, makes a fresh context,
 * opens the file, then runs the pages: it builds the page list, calls the target's begin, converts
 * each page under a time deadline, and calls end. Limits reached along the way are turned into the
 * job's message, and finishJob turns the integer result into a ConvResult. CountPages and
 * CheckScanned open documents the same way under the idle control, and image recognition sends a
 * scratch copy of the image through a one-page target job.
 */
#include "engine/ConvEngine.h"

#include "common/ScratchFolder.h"
#include "engine/JobContext.h"
#include "engine/OutputTarget.h"
#include "engine/PageContent.h"
#include "engine/PageDeadline.h"
#include "engine/encoders/ImageEncoders.h"

#include "engine/extract/FontNameMapper.h"
#include "engine/extract/LinkReader.h"
#include "engine/extract/PageExtractor.h"
#include "engine/extract/TextLineBuilder.h"
#include "engine/layout/RuleAnalyser.h"
#include "engine/mupdf/CMapTable.h"
#include "engine/mupdf/MuContext.h"
#include "engine/mupdf/MuDocument.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <climits>
#include <map>
#include <new>

namespace veldar {

namespace {

// Pages the scanned-document test looks at.
constexpr int kScanCheckPages = 5;
// Progress values: the pages share the first 90, writing the output takes the rest.
constexpr float kPagesShare = 90;
// The end of the last progress span; finishJob and CheckScanned also leave progress here whether
// the job succeeded or not.
constexpr float kDone = 100;

// Reads a decimal number the way atoi does (leading spaces, stops at the first non-digit),
// saturating instead of overflowing.
int leadingNumber(const QByteArray& text)
{
    int i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    long long value = 0;
    // Each step is capped at INT_MAX, so a very long run of digits yields INT_MAX rather than
    // wrapping; text that has no digits yields 0, which BuildPageList rejects.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    return static_cast<int>(value);
}

// Names the scratch copies of recognised images: one sequence for the process, since every
// engine of the process shares its scratch folder.
int nextOcrCopyNumber()
{
    // The counter is atomic, so engines on different threads never get the same number; the first
    // number handed out is 1.
    static std::atomic<int> counter{0};
    return ++counter;
}

} // namespace

// The engine's state and the job context it gives its targets. Everything that holds
// MuPDF objects lives here, out of the engine's header.
class ConvEngine::Impl : public JobContext
{
public:
    Impl(const QString& applicationFolder, TargetFactory factory)
        : applicationFolder_(applicationFolder), factory_(std::move(factory))
    {
    }
    // The page, document and MuPDF context are released here, in the body, before any member is
    // destroyed.
    ~Impl() override { closeJob(); }

    // JobContext
    bool extractPageData(const ExtractRequest& request) override;
    void ReleasePage(bool clearLists) override { page_.release(clearLists); }
    std::vector<TextLine>& pageLines() override { return page_.lines; }
    void writePageRaster(const OutputPath& path, const QString& extension) override
    {
        writeImageByExtension(page_.context(), page_.raster, path, extension);
    }
    void clearPageRaster() override
    {
        // Sets every sample of the page raster to 255; does nothing when no raster exists.
        if (page_.raster) fz_clear_pixmap_with_value(page_.context(), page_.raster, 255);
    }
    PixelRect pageBox() const override { return page_.box; }
    std::vector<PageLink> pageLinks() override
    {
        // Links are read only while a page is loaded; otherwise the list is empty.
        return page_.page ? readUriLinks(page_.context(), page_.page, page_.dpi)
                          : std::vector<PageLink>{};
    }
    PageContent& page() override { return page_; }
    JobControl& control() override { return *control_; }
    const QString& applicationFolder() const override { return applicationFolder_; }
    std::string documentInfo(const char* key) const override
    {
        return document_ && document_->isOpen() ? document_->metadata(key) : std::string();
    }
    void setLastError(std::string message) override;
    const std::string& lastError() const override { return lastError_; }
    OpenError lastOpenError() const { return lastOpenError_; }

    ConvResult ConvertDocument(const ConvFileInfo& job, const ConvOptions& options,
                               JobControl& control);
    ConvResult ConvertImageOcr(const ConvFileInfo& job, const ConvOptions& options,
                               JobControl& control);
    int CountPages(const QString& sourcePath, const QByteArray& password, uint8_t& encrypted);
    int CheckScanned(const ConvFileInfo& job, const QByteArray& password, uint8_t& encrypted,
                     uint8_t& scanFlag);
    void setLimits(const JobLimits& limits) { limits_ = limits; }
    // Targets made by the previous factory are dropped, so the new factory makes each format
    // afresh on its next use.
    void setTargetFactory(TargetFactory factory)
    {
        targets_.clear();
        factory_ = std::move(factory);
    }

private:
    bool OpenDocument(const QString& path, const QByteArray& password, uint8_t& encrypted);
    bool scratchReady();
    bool BeginOutput(const ConvFileInfo& job, const ConvOptions& options);
    bool ConvertPage(const ConvFileInfo& job, int position, int pageNumber,
                     const ConvOptions& options);
    bool EndOutput(const ConvFileInfo& job);
    void runPages(const ConvFileInfo& job, const ConvOptions& options, int& result);
    bool pageShowsNoText(int pageNumber);
    int recogniseImage(const ConvFileInfo& job, const ConvOptions& options);
    int convertDocument(const ConvFileInfo& job, const ConvOptions& options);
    int convertImageOcr(const ConvFileInfo& job, const ConvOptions& options);
    /// Makes `control` the running job's, with progress 0 in a span of the whole job, and
    /// clears the last error.
    void startJob(JobControl& control);
    /// The result of the job that ended with `code`; the idle control is current again.
    ConvResult finishJob(int code);
    bool openJob(const QString& path, const QByteArray& password, uint8_t& encrypted);
    void newContext();
    bool convertWithinTime(const ConvFileInfo& job, int position, int pageNumber,
                           const ConvOptions& options);
    void explainLimit();
    void closeJob();
    OutputTarget* targetFor(const FormatKey& format);

    QString applicationFolder_;
    TargetFactory factory_;
    std::unique_ptr<MuContext> context_;
    std::unique_ptr<MuDocument> document_;
    OutputTarget* target_ = nullptr; ///< the running job's, owned by targets_
    PageContent page_;
    std::string lastError_;
    OpenError lastOpenError_ = OpenError::None;
    JobLimits limits_;
    PageDeadline deadline_;
    JobControl idle_;              ///< the control of work that is no job (CheckScanned)
    JobControl* control_ = &idle_; ///< the running job's
    // The number of the page that ran past its deadline; 0 while none has.
    int timedOutPage_ = 0;
    bool outOfMemory_ = false; ///< an allocation of our own failed: the process's ceiling
    // Last, so that the targets go first: they hold this context.
    std::map<FormatKey, std::unique_ptr<OutputTarget>> targets_;
};

ConvEngine::ConvEngine(const QString& applicationFolder, TargetFactory factory)
    : impl_(std::make_unique<Impl>(applicationFolder, std::move(factory)))
{
    // A function-local static runs the lambda once per process, so only the first engine's
    // application folder is used to load the CMap plugins.
    static const bool pluginsLoaded = [&] {
        LoadCMapPlugins(applicationFolder);
        return true;
    }();
    (void)pluginsLoaded;
}

ConvEngine::~ConvEngine() = default;

ConvResult ConvEngine::ConvertDocument(const ConvFileInfo& job, const ConvOptions& options,
                                       JobControl& control)
{
    return impl_->ConvertDocument(job, options, control);
}

// With a control of its own for the call, this job cannot be cancelled or watched by the caller.
ConvResult ConvEngine::ConvertDocument(const ConvFileInfo& job, const ConvOptions& options)
{
    JobControl control;
    return impl_->ConvertDocument(job, options, control);
}

int ConvEngine::CountPages(const QString& sourcePath, const QByteArray& password,
                           uint8_t& encrypted)
{
    return impl_->CountPages(sourcePath, password, encrypted);
}

int ConvEngine::CheckScanned(const ConvFileInfo& job, const QByteArray& password,
                             uint8_t& encrypted, uint8_t& scanFlag)
{
    return impl_->CheckScanned(job, password, encrypted, scanFlag);
}

const std::string& ConvEngine::lastError() const
{
    return impl_->lastError();
}

OpenError ConvEngine::lastOpenError() const
{
    return impl_->lastOpenError();
}

void ConvEngine::setLimits(const JobLimits& limits)
{
    impl_->setLimits(limits);
}

void ConvEngine::setTargetFactory(TargetFactory factory)
{
    impl_->setTargetFactory(std::move(factory));
}

QString ConvEngine::TempFolderPath()
{
    return ScratchFolder::path();
}

// Intermediate files have fixed names: without the private folder they would land in the
// current one (the root folder, for a service), so no job starts.
bool ConvEngine::Impl::scratchReady()
{
    if (!ScratchFolder::path().isEmpty()) return true;
    // The scratch folder's problem names the folder it could not be made in.
    setLastError(ScratchFolder::problem().toStdString());
    return false;
}

void ConvEngine::Impl::setLastError(std::string message)
{
    lastError_ = std::move(message);
    // Each non-empty error also goes to the Qt warning log; an empty message clears the error
    // silently.
    if (!lastError_.empty()) qWarning("%s", lastError_.c_str());
}

// Marks pages in a flag per page, then collects them in ascending order without duplicates. With
// total 10, "3-5,8" gives 3,4,5,8 and "7-" gives 7 to 10; any item outside 1..total rejects the
// whole list, returning 0 with `pages` empty.
int ConvEngine::BuildPageList(const QByteArray& selection, int total, std::vector<int>& pages)
{
    pages.clear();
    // One mark per page: a list that names the pages of a long document many times over costs
    // no more than the document's length.
    std::vector<bool> listed(size_t(std::max(total, 0)) + 1, false);
    // An empty item, as in "3,,5", reads as 0 and so rejects the list.
    const QList<QByteArray> items = selection.split(',');
    for (const QByteArray& item : items) {
        int first = 0, last = 0;
        if (item == "All") {
            first = 1;
            last = total;
        } else {
            const int dash = item.indexOf('-');
            // With a leading dash, "-5" starts at the last page and ends at 5, so it covers pages
            // 5 to the end, as "5-" does.
            first = item.startsWith('-') ? total : leadingNumber(item);
            if (dash < 0)
                last = first;
            else if (dash == item.size() - 1)
                last = total;
            else
                last = leadingNumber(item.mid(dash + 1));
        }
        if (first <= 0 || first > total || last > total || last <= 0) return 0;
        // Taking min and max lets a reversed range such as "8-3" mark the same pages as "3-8".
        std::fill(listed.begin() + std::min(first, last), listed.begin() + std::max(first, last) + 1,
                  true);
    }
    for (int p = 1; p <= total; ++p)
        if (listed[size_t(p)]) pages.push_back(p);
    return static_cast<int>(pages.size());
}

bool ConvEngine::Impl::OpenDocument(const QString& path, const QByteArray& password,
                                    uint8_t& encrypted)
{
    encrypted = 0;
    lastOpenError_ = OpenError::None;
    // Each call replaces the document; on failure it is reset, so document_ is null after a failed
    // open.
    document_ = std::make_unique<MuDocument>();
    bool needsPassword = false;
    try {
        document_->open(context_->get(), path, password, needsPassword);
    } catch (const MuError& e) {
        // Reports whether a password was needed even when the open failed.
        encrypted = needsPassword;
        // A limit reached while reading says nothing about the file itself.
        lastOpenError_ = context_->memory().exceeded()
                             ? OpenError::Other
                             : classifyOpenFailure(path, document_->passwordRefused());
        setLastError(std::string(e.what()) + " (" + describe(lastOpenError_) + ")");
        document_.reset();
        return false;
    }
    encrypted = needsPassword;
    // The page records get the context only once a document is open in it.
    page_.setContext(context_->get());
    return true;
}

void ConvEngine::Impl::newContext()
{
    // Each job gets a fresh MuPDF context sized by the job's memory limit, converted from MB to
    // bytes, whose memory() later tells whether that limit was exceeded.
    context_ = std::make_unique<MuContext>(limits_.memoryMB * 1024 * 1024);
}

// A job that ran into a limit failed for that reason, whatever broke first as a consequence.
void ConvEngine::Impl::explainLimit()
{
    // When both a memory limit and a time limit were hit, the memory message is the one kept.
    if ((context_ && context_->memory().exceeded()) || outOfMemory_)
        setLastError("the document needs more memory than the limit of " +
                     std::to_string(limits_.memoryMB) + " MB");
    else if (timedOutPage_)
        setLastError("page " + std::to_string(timedOutPage_) + " takes longer than the limit of " +
                     std::to_string(limits_.pageSeconds) + " seconds");
}

void ConvEngine::Impl::closeJob()
{
    // Both flags are reset so that one job's limits do not explain the next job's failure.
    timedOutPage_ = 0;
    outOfMemory_ = false;
    // The page goes before the document and the document before the context it was opened in.
    page_.release(true);
    target_ = nullptr;
    document_.reset();
    page_.setContext(nullptr);
    context_.reset();
}

void ConvEngine::Impl::startJob(JobControl& control)
{
    control_ = &control;
    control.progressValue = 0;
    control.pageSpanStart = 0;
    control.pageSpanEnd = kDone;
    lastError_.clear();
    lastOpenError_ = OpenError::None;
}

ConvResult ConvEngine::Impl::finishJob(int code)
{
    // Progress ends at 100 whatever the result, and control_ returns to the idle control so that
    // later calls never touch the caller's control.
    control_->progressValue = kDone;
    control_ = &idle_;
    ConvResult result;
    result.code = code;
    // The message accompanies every result except a successful conversion, and the open error only
    // a file that could not be opened.
    if (code != ResultConverted) result.message = lastError_;
    if (code == ResultCannotOpen) result.openError = lastOpenError_;
    return result;
}

ConvResult ConvEngine::Impl::ConvertDocument(const ConvFileInfo& job, const ConvOptions& options,
                                             JobControl& control)
{
    startJob(control);
    return finishJob(convertDocument(job, options));
}

int ConvEngine::Impl::convertDocument(const ConvFileInfo& job, const ConvOptions& options)
{
    // Taken before closeJob, which does not change control_, so the cancel check at the end reads
    // the job's own control.
    JobControl& shared = *control_;
    int result = ResultConverted;

    // Clears anything left by a previous job, including its limit flags, before the new context is
    // made.
    closeJob();
    if (!scratchReady()) return ResultFailed;
    try {
        newContext();
    } catch (const MuError& e) {
        setLastError(e.what());
        return ResultFailed;
    }
    uint8_t encrypted = 0;
    if (!OpenDocument(job.sourcePath, job.password, encrypted)) {
        explainLimit();
        closeJob();
        return ResultCannotOpen;
    }
    try {
        // runPages reports failures by throwing; they are turned into a result here so that the
        // cleanup below always runs.
        runPages(job, options, result);
    } catch (const std::bad_alloc& e) {
        outOfMemory_ = true;
        setLastError(e.what());
        result = ResultFailed;
    } catch (const std::exception& e) {
        // Keep the cause a step below reported (it says more than "convert error at start.").
        setLastError(lastError_.empty() ? std::string(e.what())
                                        : lastError_ + " (" + e.what() + ")");
        result = ResultFailed;
    }
    if (timedOutPage_) result = ResultFailed;
    if (result != ResultConverted) explainLimit();
    // target_ is still set only when output began and EndOutput was not reached, since EndOutput
    // clears it.
    if (result != ResultConverted && target_) target_->abandon();
    closeJob();
    deadline_.releaseCancelFlag();
    // A cancelled job reports ResultStopped even when something else failed on the way.
    return shared.cancelled() ? ResultStopped : result;
}

void ConvEngine::Impl::runPages(const ConvFileInfo& job, const ConvOptions& options, int& result)
{
    JobControl& shared = *control_;
    const int total = document_->pageCount();
    // The caller's parsed list is taken as it is, as long as it fits this document.
    if (shared.pageList.empty()) BuildPageList(job.pageSelection, total, shared.pageList);
    // A list from BuildPageList always passes when non-empty; a caller's list must be ascending
    // and lie within 1..total.
    const bool fits = !shared.pageList.empty() && shared.pageList.front() >= 1 &&
                      shared.pageList.back() <= total &&
                      std::is_sorted(shared.pageList.begin(), shared.pageList.end());
    if (!fits) throw MuError(formatMessage("no page list: %s", job.pageSelection.toStdString()));
    const int n = static_cast<int>(shared.pageList.size());
    if (!BeginOutput(job, options)) throw MuError("convert error at start.");
    for (int i = 0; i < n; ++i) {
        if (shared.cancelled()) {
            result = ResultStopped;
            break;
        }
        // Each page gets an equal slice of the first 90: with 3 pages, page 1 moves from 0 to 30,
        // page 2 from 30 to 60 and page 3 from 60 to 90.
        shared.pageSpanStart = float(i) * kPagesShare / n;
        shared.pageSpanEnd = float(i + 1) * kPagesShare / n;
        // Position i+1 is the page's place in the output and pageList[i] its number in the
        // document: with the list {3, 7}, position 2 is page 7.
        if (!convertWithinTime(job, i + 1, shared.pageList[i], options))
            // The page's own reason (a file that cannot be written...) goes with it.
            throw MuError(formatMessage("convert error at %d page", shared.pageList[i]) +
                          (lastError_.empty() ? "" : ": " + lastError_));
        // The span end is atomic, hence the explicit load.
        shared.progressValue = shared.pageSpanEnd.load();
    }
    // A cancelled job skips the target's end; convertDocument then reports it as stopped.
    if (!shared.cancelled()) {
        shared.pageSpanStart = kPagesShare;
        shared.pageSpanEnd = kDone;
        if (!EndOutput(job)) {
            // A more specific reason already set by the target is kept.
            if (lastError_.empty())
                setLastError("cannot write the output: " + job.outputPath.toStdString());
            result = ResultFailed;
        }
    }
}

bool ConvEngine::Impl::BeginOutput(const ConvFileInfo& job, const ConvOptions& options)
{
    page_.release(true);
    // Every output starts with no page records and a zero vertical offset.
    page_.verticalOffset = 0;
    target_ = targetFor(job.format);
    // targetFor gives null when there is no factory or the factory makes nothing for this format.
    if (!target_) {
        setLastError("the output format '" + job.format.toStdString() +
                     "' is not available in this build");
        return false;
    }
    // The target is told how many pages the job will convert, not how many the document has.
    return target_->begin(job, options, static_cast<int>(control_->pageList.size()));
}

bool ConvEngine::Impl::ConvertPage(const ConvFileInfo& job, int position, int pageNumber,
                                   const ConvOptions& options)
{
    // Every exception is caught here, so ConvertPage never throws and convertWithinTime always
    // disarms the deadline after it.
    try {
        return target_->convertPage(job, position, pageNumber, options);
    } catch (const std::bad_alloc& e) {
        outOfMemory_ = true;
        setLastError(e.what());
    } catch (const std::exception& e) {
        setLastError(e.what());
    } catch (...) {
        setLastError("unexpected failure");
    }
    // A failed page's records are released, lists included, before the failure goes up.
    ReleasePage(true);
    return false;
}

bool ConvEngine::Impl::convertWithinTime(const ConvFileInfo& job, int position, int pageNumber,
                                         const ConvOptions& options)
{
    // The deadline gets the page's MuPDF cookie and the job's cancel flag, with the limit in
    // seconds.
    deadline_.arm(limits_.pageSeconds, &page_.cookie, control_->cancelFlag);
    const bool ok = ConvertPage(job, position, pageNumber, options);
    deadline_.disarm();
    // The page number is kept so that explainLimit can name it.
    if (deadline_.expired()) timedOutPage_ = pageNumber;
    // MuPDF drops what did not fit in memory and goes on; the page would come out incomplete.
    return ok && !deadline_.expired() && !context_->memory().exceeded();
}

bool ConvEngine::Impl::EndOutput(const ConvFileInfo& job)
{
    // target_ is cleared whether or not the end succeeded.
    const bool ok = target_->end(job);
    target_ = nullptr;
    return ok;
}

OutputTarget* ConvEngine::Impl::targetFor(const FormatKey& format)
{
    // One target per format, made on first use and kept across jobs until the factory changes.
    auto found = targets_.find(format);
    if (found == targets_.end()) {
        // The factory receives this Impl as the JobContext the target will call back into.
        std::unique_ptr<OutputTarget> made = factory_ ? factory_(format, *this) : nullptr;
        if (!made) return nullptr;
        found = targets_.emplace(format, std::move(made)).first;
    }
    return found->second.get();
}

bool ConvEngine::Impl::extractPageData(const ExtractRequest& request)
{
    // A new extractor is made for each request; it fills the shared page records and watches the
    // job's cancel flag.
    PageExtractor extractor(context_->get(), document_->get(), page_, FontNameMapper::shared(),
                            &control_->cancelFlag);
    const bool ok = extractor.extract(request);
    // The extractor's error is prefixed with the page number.
    if (!ok) setLastError("page " + std::to_string(request.pageNumber) + ": " + extractor.error());
    return ok;
}

int ConvEngine::Impl::CountPages(const QString& sourcePath, const QByteArray& password,
                                 uint8_t& encrypted)
{
    encrypted = 0;
    // The document is not kept open: the job state is cleared before and after counting, and -1
    // means the count failed.
    closeJob();
    int count = -1;
    try {
        newContext();
        if (OpenDocument(sourcePath, password, encrypted)) count = document_->pageCount();
    } catch (const std::exception& e) {
        setLastError(e.what());
        count = -1;
    }
    if (count < 0) explainLimit();
    closeJob();
    return count;
}

bool ConvEngine::Impl::pageShowsNoText(int pageNumber)
{
    fz_context* ctx = context_->get();
    PageContent& c = page_;
    // Text is laid out at 300 dpi, the scale that converts the page's points to pixels.
    const fz_matrix t = fz_scale(300.0f / 72, 300.0f / 72);
    muTry(ctx, [&] {
        c.page = fz_load_page(ctx, document_->get(), pageNumber - 1);
        c.bounds = fz_bound_page(ctx, c.page);
        c.textPage = fz_new_stext_page(ctx, fz_transform_rect(c.bounds, t));
    });
    c.displayList = std::make_unique<MarkedDisplayList>(ctx);
    c.displayList->record(c.page, fz_identity, &c.cookie);
    bool hasText = false;
    std::vector<RuledCell> cells;
    // AnalyseRules reports whether the display list draws any text at all; with none, the page
    // shows no text and no lines are built.
    AnalyseRules(ctx, *c.displayList, cells, 300, 0, hasText, &control_->cancelFlag);
    if (!hasText) return true;

    c.displayList->collectText(c.textPage, t, fz_transform_rect(c.bounds, t),
                               &control_->cancelFlag);
    std::vector<TextLine> lines;
    TextLineBuilder(ctx, FontNameMapper::shared(), {300, 0, true}, &control_->cancelFlag)
        .build(c.textPage, lines);
    // Text drawn but forming no line also counts as showing none.
    return lines.empty();
}

int ConvEngine::Impl::CheckScanned(const ConvFileInfo& job, const QByteArray& password,
                                   uint8_t& encrypted, uint8_t& scanFlag)
{
    // The loader's look at a document: nobody stops it but the page deadline.
    JobControl& shared = idle_;
    // The idle control supplies the cancel flag for the deadline and the checks below.
    control_ = &idle_;
    scanFlag = 0;
    encrypted = 0;
    closeJob();
    try {
        newContext();
    } catch (const MuError& e) {
        setLastError(e.what());
        return -1;
    }
    if (!OpenDocument(job.sourcePath, password, encrypted)) {
        explainLimit();
        closeJob();
        return -1;
    }
    int result = ResultConverted;
    try {
        if (job.totalPages < 1)
            throw MuError(formatMessage("no page list: %s", job.pageSelection.toStdString()));
        // At most five pages are looked at, and never more than the job's page total or the
        // document's page count.
        const int last = std::min({job.totalPages, kScanCheckPages, document_->pageCount()});
        for (int p = 1; p <= last && !shared.cancelled(); ++p) {
            deadline_.arm(limits_.pageSeconds, &page_.cookie, shared.cancelFlag);
            // Overwritten on each page, so the flag describes the last page checked.
            scanFlag = pageShowsNoText(p) ? 1 : 0;
            deadline_.disarm();
            // The page is released before the deadline is checked, so a timeout does not leave it
            // loaded.
            ReleasePage(true);
            if (deadline_.expired()) {
                timedOutPage_ = p;
                throw MuError("time limit");
            }
        }
    } catch (const std::exception& e) {
        setLastError(e.what());
        result = ResultFailed;
    }
    if (result != ResultConverted) explainLimit();
    closeJob();
    shared.progressValue = kDone;
    deadline_.releaseCancelFlag();
    // Open failures have already returned -1; otherwise the result is a result code.
    if (shared.cancelled()) return ResultStopped;
    return result;
}

ConvResult ConvEngine::ConvertImageOcr(const ConvFileInfo& job, const ConvOptions& options,
                                       JobControl& control)
{
    return impl_->ConvertImageOcr(job, options, control);
}

ConvResult ConvEngine::ConvertImageOcr(const ConvFileInfo& job, const ConvOptions& options)
{
    JobControl control;
    return impl_->ConvertImageOcr(job, options, control);
}

QString ConvEngine::OcrCopyPath(const QString& sourcePath, int counter)
{
    // Counter 7 and source "scan.png" give "ocr1_00007.png" in the scratch folder; a source with
    // no suffix gives a name ending in a dot.
    return TempFolderPath() +
           QStringLiteral("ocr1_%1.%2")
               .arg(counter, 5, 10, QLatin1Char('0'))
               .arg(QFileInfo(sourcePath).suffix());
}

ConvResult ConvEngine::Impl::ConvertImageOcr(const ConvFileInfo& job, const ConvOptions& options,
                                             JobControl& control)
{
    startJob(control);
    return finishJob(convertImageOcr(job, options));
}

int ConvEngine::Impl::convertImageOcr(const ConvFileInfo& job, const ConvOptions& options)
{
    if (!scratchReady()) return ResultFailed;
    // The image is recognised from a copy of its own: preparing it rewrites the file.
    const QString copy = OcrCopyPath(job.sourcePath, nextOcrCopyNumber());
    // QFile::copy does not overwrite an existing file; the process-wide counter keeps copy names
    // distinct within the process.
    if (!QFile::copy(job.sourcePath, copy)) {
        // A missing source and one that exists but cannot be copied are reported as different open
        // errors.
        lastOpenError_ =
            QFileInfo::exists(job.sourcePath) ? OpenError::Unreadable : OpenError::NotFound;
        setLastError("cannot copy " + QDir::toNativeSeparators(job.sourcePath).toStdString() +
                     " to " + QDir::toNativeSeparators(copy).toStdString());
        return ResultCannotOpen;
    }
    ConvFileInfo copied = job;
    copied.sourcePath = copy;
    const int result = recogniseImage(copied, options);
    // The copy is removed whatever the recognition's result.
    QFile::remove(copy);
    return control_->cancelled() ? ResultStopped : result;
}

int ConvEngine::Impl::recogniseImage(const ConvFileInfo& job, const ConvOptions& options)
{
    OutputTarget* target = targetFor(job.format);
    if (!target) {
        setLastError("recognising image files is not available in this build");
        return ResultFailed;
    }
    try {
        // A one-page job: begin for one page, convert position 1 as page 1, then end; any false or
        // any exception abandons the target.
        if (target->begin(job, options, 1) && target->convertPage(job, 1, 1, options) &&
            target->end(job))
            return ResultConverted;
    } catch (const std::exception& e) {
        setLastError(e.what());
    }
    target->abandon();
    return ResultFailed;
}

} // namespace veldar
