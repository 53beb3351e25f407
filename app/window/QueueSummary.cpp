/*
 * Tallies the queue's result codes into the translated end-of-queue notice.
 */
#include "app/window/QueueSummary.h"

#include "engine/ConvTypes.h"

namespace veldar {

QString QueueSummary::text(const QList<int>& results)
{
    int succeeded = 0, failed = 0, skipped = 0;
    for (int result : results) {
        switch (result) {
        case veldar::ResultConverted:
            ++succeeded;
            break;
        case veldar::ResultFailed:
        case veldar::ResultCannotOpen:
            ++failed;
            break;
        case veldar::ResultPasswordMissing:
            ++skipped;
            break;
        // Stopped and other codes count only towards Total.
        default:
            break;
        }
    }
    QString text = tr("Conversion Finished. Total = %1").arg(results.size());
    if (succeeded > 0) text += tr(", Successed = %1").arg(succeeded);
    if (failed > 0) text += tr(", Failed = %1").arg(failed);
    if (skipped > 0) text += tr(", Skipped = %1").arg(skipped);
    return text + tr(".");
}

} // namespace veldar
