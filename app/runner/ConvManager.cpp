#include "app/runner/ConvManager.h"

#include "platform/crash/CrashHandler.h"
#include "targets/FormatRegistry.h"

namespace veldar {

ConvManager::ConvManager(const QString& programFolder, QObject* parent)
    : QThread(parent), engine_(programFolder, veldar::createOutputTarget)
{
}

ConvManager::~ConvManager()
{
    requestStop();
    wait();
}

bool ConvManager::startJob(const veldar::ConvFileInfo& job, const veldar::ConvOptions& options)
{
    if (!wait(kStartWaitMs)) return false;
    job_ = job;
    options_ = options;
    result_ = veldar::ResultRunning;
    openError_ = veldar::OpenError::None;
    // A fresh control: the window's first look must not find the last job's 100 %, nor the
    // job the last one's stop.
    control_ = std::make_unique<veldar::JobControl>();
    start(QThread::InheritPriority);
    return true;
}

void ConvManager::requestStop()
{
    if (isRunning()) control_->cancel();
}

void ConvManager::run()
{
    // The engine may run deep; a stack overflow here must still reach the crash report.
    CrashHandler::prepareThread();
    veldar::ConvResult result;
    if (veldar::FormatRegistry::readsImages(job_.format))
        result = engine_.ConvertImageOcr(job_, options_, *control_);
    else if (job_.encrypted && job_.password.isEmpty())
        result.code = veldar::ResultPasswordMissing; // the engine would only fail to open it
    else
        result = engine_.ConvertDocument(job_, options_, *control_);
    // Before the result: the window reads the cause once it sees the result.
    if (result.code == veldar::ResultCannotOpen) openError_ = result.openError;
    result_ = result.code;
}

} // namespace veldar
