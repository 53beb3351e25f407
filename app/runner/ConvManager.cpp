#include "app/runner/ConvManager.h"

#include "engine/ConvShared.h"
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
    // The window's first look must not find the last job's 100 %.
    veldar::convShared().progressValue = 0;
    start(QThread::InheritPriority);
    return true;
}

void ConvManager::requestStop()
{
    if (isRunning()) veldar::convShared().cancelFlag = 1;
}

void ConvManager::run()
{
    // The engine may run deep; a stack overflow here must still reach the crash report.
    CrashHandler::prepareThread();
    int result = veldar::ResultRunning;
    if (veldar::FormatRegistry::readsImages(job_.format))
        result = engine_.ConvertImageOcr(job_, options_);
    else if (job_.encrypted && job_.password.isEmpty())
        result = veldar::ResultPasswordMissing; // the engine would only fail to open it
    else
        result = engine_.ConvertDocument(job_, options_);
    // Before the result: the window reads the cause once it sees the result.
    if (result == veldar::ResultCannotOpen) openError_ = engine_.lastOpenError();
    result_ = result;
}

} // namespace veldar
