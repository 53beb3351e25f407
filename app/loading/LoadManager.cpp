#include "app/loading/LoadManager.h"

#include "app/loading/LoadingDlg.h"

#include "engine/ConvEngine.h"
#include "platform/crash/CrashHandler.h"

#include <QFileInfo>

namespace veldar {

namespace {

// With a progress window: a pause before reporting the end, so the full bar shows, and one
// after, so the window has closed before the rows appear.
constexpr unsigned long kBeforeDoneMs = 100;
constexpr unsigned long kAfterDoneMs = 500;
constexpr int kFullPercent = 100;

} // namespace

LoadManager::LoadManager(veldar::ConvEngine& engine, QWidget* owner)
    : engine_(engine), owner_(owner)
{
    connect(this, &QThread::finished, this, &LoadManager::startNextBatch);
}

LoadManager::~LoadManager()
{
    waiting_.clear();
    wait();
    delete progressWindow_;
}

void LoadManager::load(const JobRecords& records, bool countPages)
{
    Batch batch{records, countPages};
    if (isBusy()) {
        waiting_ << batch;
        return;
    }
    start(std::move(batch));
}

bool LoadManager::isBusy() const
{
    return isRunning() || !waiting_.isEmpty();
}

LoadingDlg* LoadManager::progressWindow() const
{
    return progressWindow_;
}

JobRecords LoadManager::takeRecords()
{
    std::lock_guard<std::mutex> lock(loadedMutex_);
    return std::exchange(loaded_, {});
}

void LoadManager::startNextBatch()
{
    if (!waiting_.isEmpty() && !isRunning()) start(waiting_.takeFirst());
}

void LoadManager::start(Batch batch)
{
    progress_ = 0;
    batch_ = std::move(batch);
    sizes_.clear();
    totalSize_ = 0;
    for (const veldar::ConvFileInfo& record : batch_.records) {
        sizes_ << QFileInfo(record.sourcePath).size();
        totalSize_ += sizes_.last();
    }
    showsProgress_ = batch_.countPages && totalSize_ > kProgressWindowThresholdBytes;
    if (showsProgress_) {
        delete progressWindow_;
        progressWindow_ = new LoadingDlg(*this, owner_);
        progressWindow_->show();
    }
    QThread::start();
}

void LoadManager::loadRecord(veldar::ConvFileInfo& record) const
{
    if (!batch_.countPages) {
        record.totalPages = 0;
        return;
    }
    record.totalPages = engine_.CountPages(record.sourcePath, QByteArray(), record.encrypted);
    // A file that does not open (protected, broken, gone) has nothing to look at.
    if (record.totalPages < 1) return;
    uint8_t encrypted = 0;
    engine_.CheckScanned(record, QByteArray(), encrypted, record.scannedHint);
}

void LoadManager::run()
{
    // The engine may run deep; a stack overflow here must still reach the crash report.
    CrashHandler::prepareThread();
    JobRecords result;
    bool scanned = false;
    qint64 done = 0;
    for (int i = 0; i < batch_.records.size(); ++i) {
        veldar::ConvFileInfo record = batch_.records[i];
        loadRecord(record);
        scanned = scanned || record.scannedHint;
        if (showsProgress_) {
            done += sizes_[i];
            progress_ = static_cast<int>(static_cast<double>(done) / totalSize_ * kFullPercent);
        }
        result << record;
    }
    if (showsProgress_) {
        msleep(kBeforeDoneMs);
        progress_ = kProgressDone;
        msleep(kAfterDoneMs);
    }
    {
        std::lock_guard<std::mutex> lock(loadedMutex_);
        loaded_ += result;
    }
    emit finishedLoading(scanned);
}

} // namespace veldar
