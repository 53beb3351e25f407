/*
 * Routes every Qt message through one process-wide log object guarded by gLogMutex. The handler
 * formats the line, takes the mutex, creates the object if needed, and writes to stderr and/or the
 * file. A thread-local flag marks code already running under that mutex, so a message raised there
 * goes straight to stderr instead of locking again. Each construction recreates the file empty and
 * readable by its owner only.
 */
#include "app/log/OSTRA_Log.h"

#include "platform/PrivateFolder.h"

#include <QDir>

#include <cstdio>
#include <mutex>

namespace veldar {

namespace {

std::mutex gLogMutex;
OSTRA_Log* gLog = nullptr;

// Set while this thread is inside the log: a message raised by the log itself (Qt warning
// about the file, say) must not wait for the mutex this thread already holds.
thread_local bool tInsideLog = false;

class InsideLog
{
public:
    InsideLog() { tInsideLog = true; }
    ~InsideLog() { tInsideLog = false; }
};

const char* levelTag(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "";
    case QtInfoMsg:
        return "<INFO>";
    case QtWarningMsg:
        return "<WARNING>";
    case QtCriticalMsg:
        return "<CRITICAL>";
    case QtFatalMsg:
        return "<FATAL>";
    }
    return "";
}

} // namespace

OSTRA_Log::OSTRA_Log(const QString& folder)
{
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    file_.setFileName(path + QStringLiteral("log.txt"));
    qInstallMessageHandler(&OSTRA_Log::messageHandler);
    // With no usable folder the file stays closed, and write() drops every line.
    if (toFile_ && veldar::ensurePrivateFolder(folder)) openFresh();
}

OSTRA_Log::~OSTRA_Log()
{
    file_.flush();
    file_.close();
}

void OSTRA_Log::openFresh()
{
    if (file_.isOpen()) file_.close();
    // Deleting before opening empties the log on each construction; if the removal fails, the
    // NewOnly open fails too and the file stays closed.
    file_.remove();
    // NewOnly refuses a file that reappeared after the removal instead of following it.
    if (file_.open(QIODevice::ReadWrite | QIODevice::Text | QIODevice::NewOnly))
        file_.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

OSTRA_Log* OSTRA_Log::instance()
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    if (!gLog) {
        // Marks this thread so that messages raised while the constructor opens the file skip the
        // mutex already held here.
        InsideLog inside;
        gLog = new OSTRA_Log(defaultFolder());
    }
    return gLog;
}

void OSTRA_Log::release()
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    qInstallMessageHandler(nullptr);
    delete gLog;
    gLog = nullptr;
}

QString OSTRA_Log::defaultFolder()
{
    return veldar::crashFolderPath();
}

QString OSTRA_Log::formatLine(QtMsgType type, const QString& message, const QDateTime& when)
{
    return QStringLiteral("%1:%2 %3\n")
        .arg(when.toString(QStringLiteral("MM-dd(hh:mm:ss)")), QLatin1String(levelTag(type)),
             message);
}

bool OSTRA_Log::write(const QString& text)
{
    if (!file_.isOpen()) return false;
    // Flushed after every line, so the file holds each message as soon as it is logged.
    file_.write(text.toLocal8Bit());
    file_.flush();
    return true;
}

void OSTRA_Log::messageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.isEmpty()) return;
    const QString line = formatLine(type, message, QDateTime::currentDateTime());
    // Such a message goes only to stderr.
    if (tInsideLog) {
        std::fputs(line.toLocal8Bit().constData(), stderr);
        return;
    }
    std::lock_guard<std::mutex> lock(gLogMutex);
    InsideLog inside;
    if (!gLog) gLog = new OSTRA_Log(defaultFolder());
    if (gLog->toConsole_) std::fputs(line.toLocal8Bit().constData(), stderr);
    if (gLog->toFile_) gLog->write(line);
}

} // namespace veldar
