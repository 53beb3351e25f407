#pragma once

#include <QCoreApplication>
#include <QString>

namespace veldar {

struct OutputFormat;

/// The format buttons' tooltips: what each target format makes and, for the Office formats,
/// what opens it. Rich text; the sentences are translated, the markup is not.
class FormatTooltips
{
    Q_DECLARE_TR_FUNCTIONS(ConvClientDlg)

public:
    /// The tooltip of the button of `format`, from its row's sentences.
    static QString forFormat(const OutputFormat& format);

private:
    static QString converts(const char* fileType, const char* name);
    static QString officeNote(const char* format);
};

} // namespace veldar
