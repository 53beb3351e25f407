#include "app/joblist/JobListText.h"

#include "app/joblist/JobStatus.h"

namespace veldar {

QStringList JobListText::headers()
{
    return {tr("Item"),        tr("File Name"),      tr("Size"),
            tr("Total Pages"), tr("Selected Pages"), tr("Status")};
}

QString JobListText::status(uint8_t status)
{
    switch (status) {
    case JobStatus::Queued:
        return tr("Waiting");
    case JobStatus::Skipped:
        return tr("Skipped");
    case JobStatus::Failed:
        return tr("Error");
    case JobStatus::CannotOpen:
        return tr("File Not Exist");
    case JobStatus::Stopped:
        return tr("Has Stopped");
    default:
        return {};
    }
}

} // namespace veldar
