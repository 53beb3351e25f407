#pragma once

#include "app/joblist/JobLists.h"

#include <QPointer>
#include <QThread>

#include <atomic>
#include <mutex>

namespace veldar {

class ConvEngine;
class LoadingDlg;

/// Loads added files on a worker thread so that the window stays responsive: for PDF files
/// the engine counts the pages, tells whether a password is needed and whether the document
/// looks like a scan; picture files are taken as they are. A batch above 10 MiB shows a
/// progress window.
///
/// Created by the main window and living as long as it. load() and takeRecords() are called
/// on the window thread; run() touches no widget and reaches the window only through the
/// queued finishedLoading(). The engine is shared with the conversion runner: the window
/// starts no conversion while isBusy(), and adds no files while a conversion runs.
class LoadManager : public QThread
{
    Q_OBJECT

public:
    /// Batches larger than this (in bytes, summed over the files) get a progress window.
    static constexpr qint64 kProgressWindowThresholdBytes = 10 * 1024 * 1024;
    /// The progress value once a batch is done; the progress window closes on seeing it.
    static constexpr int kProgressDone = 200;

    /// `engine` and `owner` (the progress window's parent, may be null) must outlive this.
    LoadManager(veldar::ConvEngine& engine, QWidget* owner);
    /// Waits for the running batch; batches not started yet are dropped.
    ~LoadManager() override;

    /// Loads a batch: counting pages (PDF files) or not (pictures). A batch requested while
    /// another loads waits for it and is loaded next, so no added file is lost.
    void load(const JobRecords& records, bool countPages);
    /// True while a batch loads or waits.
    bool isBusy() const;
    /// The loaded records of every batch finished since the last call, in order.
    JobRecords takeRecords();

    /// 0..100 while a batch with a progress window loads, kProgressDone at its end. Any thread.
    int progress() const { return progress_.load(std::memory_order_relaxed); }
    /// The progress window of the last large batch; null when there was none.
    LoadingDlg* progressWindow() const;
    veldar::ConvEngine& engine() const { return engine_; }

signals:
    /// A batch is loaded; `scanned` is true when one of its PDF files looks like a scan.
    void finishedLoading(bool scanned);

protected:
    void run() override;

private slots:
    void startNextBatch();

private:
    struct Batch
    {
        JobRecords records;
        bool countPages = false;
    };
    void start(Batch batch);
    void loadRecord(veldar::ConvFileInfo& record) const;

    veldar::ConvEngine& engine_;
    QPointer<QWidget> owner_;
    QPointer<LoadingDlg> progressWindow_;
    QList<Batch> waiting_;

    // Set on the window thread before the thread starts; read by run().
    Batch batch_;
    QList<qint64> sizes_;
    qint64 totalSize_ = 0;
    bool showsProgress_ = false;

    std::atomic<int> progress_{0};
    mutable std::mutex loadedMutex_;
    JobRecords loaded_;
};

} // namespace veldar
