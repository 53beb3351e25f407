#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstdint>

namespace veldar {

/// The format buttons' tooltips: what each target format makes and, for the Office formats,
/// what opens it. Rich text; the sentences are translated, the markup is not.
class FormatTooltips
{
    Q_DECLARE_TR_FUNCTIONS(ConvClientDlg)

public:
    /// The tooltip of the button of `mode`; empty for a value that is no mode.
    static QString forMode(uint8_t mode);

private:
    static QString converts(const char* format, const char* name);
    static QString officeNote(const char* format);
};

} // namespace veldar
