/*
 * Moves job records between the working list and the two family lists, and searches a list by
 * exact source path.
 */
#include "app/joblist/JobLists.h"

namespace veldar {

bool JobLists::switchMode(const FormatKey& from, const FormatKey& to)
{
    const bool wasImages = isImageFamily(from);
    const bool toImages = isImageFamily(to);
    if (wasImages == toImages) return false;
    // Entering images, the PDF family keeps the current rows and the saved image rows become the
    // working list; leaving images does the mirror of this.
    if (toImages) {
        copy(working, pdf);
        copy(image, working);
    } else {
        copy(working, image);
        copy(pdf, working);
    }
    return true;
}

void JobLists::storeWorking(const FormatKey& format)
{
    copy(working, isImageFamily(format) ? image : pdf);
}

bool JobLists::contains(const JobRecords& records, const QString& sourcePath)
{
    for (const veldar::ConvFileInfo& record : records)
        if (record.sourcePath == sourcePath) return true;
    return false;
}

} // namespace veldar
