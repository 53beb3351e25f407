#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace veldar::test {

/// Collects the warnings (the program's log lines) issued while it lives; one at a time.
class WarningCapture
{
public:
    WarningCapture() : previous_(qInstallMessageHandler(&keep)) { store().clear(); }
    ~WarningCapture() { qInstallMessageHandler(previous_); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    const QStringList& lines() const { return store(); }

private:
    static QStringList& store()
    {
        static QStringList lines;
        return lines;
    }
    static void keep(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg) store() << text;
    }

    QtMessageHandler previous_;
};

} // namespace veldar::test
