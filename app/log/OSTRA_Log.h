#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace veldar {

/// The program's log: every diagnostic message of the program and of Qt (debug, info,
/// warning, critical, fatal), one line each, in "log.txt" in the crash-report folder, which
/// the crash report attaches. Each start begins with an empty file.
///
/// A single object for the process, created on first use; it installs itself as Qt's message
/// handler. Messages may come from any thread: a process-wide mutex makes creation and each
/// line atomic, so lines of different threads never interleave.
///
/// When the folder or the file cannot be made (or the folder is not private to this user),
/// lines are silently dropped; logging never fails a caller.
class OSTRA_Log
{
public:
    virtual ~OSTRA_Log();
    OSTRA_Log(const OSTRA_Log&) = delete;
    OSTRA_Log& operator=(const OSTRA_Log&) = delete;

    /// The single object, created (and installed as message handler) when needed.
    static OSTRA_Log* instance();
    /// Uninstalls the handler and deletes the object, flushing the file (at the end of the
    /// program, or to start a new log).
    static void release();

    /// The crash-report folder before a build identifier is known (crashFolderPath(); empty,
    /// and no file then, when the user's private folder cannot be had).
    static QString defaultFolder();
    /// "MM-dd(hh:mm:ss):<TAG> message\n"; debug messages have an empty tag.
    static QString formatLine(QtMsgType type, const QString& message, const QDateTime& when);
    /// Installed as Qt's message handler.
    static void messageHandler(QtMsgType type, const QMessageLogContext& context,
                               const QString& message);

    /// The full path of the log file.
    QString fileName() const { return file_.fileName(); }
    /// Writes `text` in the local 8-bit encoding and flushes; false when the file is not open.
    /// Call with the log mutex held (the message handler does).
    bool write(const QString& text);

    void setToConsole(bool on) { toConsole_ = on; }

private:
    explicit OSTRA_Log(const QString& folder);
    void openFresh();

    QFile file_;
    bool toConsole_ = false;
    bool toFile_ = true;
};

} // namespace veldar
