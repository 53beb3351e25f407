#pragma once

#include "platform/Registry.h"

#include <QStringList>

namespace veldar {

/// Which Office applications can open the converter's outputs.
struct OfficeFlags
{
    bool word2007 = false; ///< Word 2007 or later (opens .docx)
    bool excel2007 = false;
    bool powerPoint2007 = false;
    bool wordAny = false; ///< any Word, 2003 and earlier included
    bool excelAny = false;
    bool powerPointAny = false;

    bool operator==(const OfficeFlags&) const = default;
};

/// Finds the installed Office applications: first by the keys their setup leaves in the
/// registry, then by an office suite on the program search path that opens OOXML files
/// (LibreOffice's "soffice" or "libreoffice"), which counts as 2007 or later for all three.
///
/// Reads only; the registry must outlive the object. Cheap enough to run at every start.
class OfficePresence
{
public:
    /// `suiteSearchPath` lists the folders to look for the suite in; empty looks nowhere.
    OfficePresence(const Registry& registry, QStringList suiteSearchPath);

    /// The folders of the PATH environment variable.
    static QStringList systemSearchPath();

    OfficeFlags detect() const;

private:
    /// True when the key of `version` for `application` holds the value `valueName`.
    bool registered(const char* version, const char* application, const char* valueName) const;
    bool suiteInstalled() const;

    const Registry& registry_;
    QStringList suiteSearchPath_;
};

} // namespace veldar
