/*
 * Chooses the notice after a queue from the Office presence flags of the application that opens
 * the format.
 */
#include "app/window/OfficeNotice.h"

namespace veldar {

OfficeNotice officeNoticeFor(OfficeApplication application, const veldar::OfficeFlags& office,
                             bool anyConverted)
{
    bool opens = false;
    bool any = false;
    switch (application) {
    case OfficeApplication::Word:
        opens = office.word2007;
        any = office.wordAny;
        break;
    case OfficeApplication::Excel:
        opens = office.excel2007;
        any = office.excelAny;
        break;
    case OfficeApplication::PowerPoint:
        opens = office.powerPoint2007;
        any = office.powerPointAny;
        break;
    case OfficeApplication::None:
        return OfficeNotice::None;
    }
    // Example: Word with word2007 false, wordAny true and a file converted gives
    // CompatibilityPack. A queue that converted nothing never gets a notice.
    if (opens || !anyConverted) return OfficeNotice::None;
    return any ? OfficeNotice::CompatibilityPack : OfficeNotice::NotInstalled;
}

} // namespace veldar
