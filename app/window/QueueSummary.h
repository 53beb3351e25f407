#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

namespace veldar {

/// The notice at the end of a queue, counted from the result codes of its jobs:
/// "Conversion Finished. Total = 3, Successed = 2, Skipped = 1." — each count only when it is
/// above zero, every piece translated on its own.
class QueueSummary
{
    Q_DECLARE_TR_FUNCTIONS(ConvClientDlg)

public:
    static QString text(const QList<int>& results);
};

} // namespace veldar
