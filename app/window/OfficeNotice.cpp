#include "app/window/OfficeNotice.h"

#include "engine/ConvTypes.h"

namespace veldar {

OfficeNotice officeNoticeFor(uint8_t mode, const veldar::OfficeFlags& office, bool anyConverted)
{
    bool opens = false;
    bool any = false;
    switch (mode) {
    case veldar::ModeWord:
        opens = office.word2007;
        any = office.wordAny;
        break;
    case veldar::ModeExcel:
        opens = office.excel2007;
        any = office.excelAny;
        break;
    case veldar::ModePowerPoint:
        opens = office.powerPoint2007;
        any = office.powerPointAny;
        break;
    default:
        return OfficeNotice::None;
    }
    if (opens || !anyConverted) return OfficeNotice::None;
    return any ? OfficeNotice::CompatibilityPack : OfficeNotice::NotInstalled;
}

} // namespace veldar
