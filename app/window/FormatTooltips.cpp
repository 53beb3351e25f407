/*
 * Builds the rich-text tooltips of the format buttons from a format's button data. Office formats
 * get the conversion sentence and the Office note in two paragraphs; the other formats get their
 * sentences joined, with a blank line after the first. tr() uses the ConvClientDlg context, so
 * these strings are translated together with the window's.
 */
#include "app/window/FormatTooltips.h"

#include "targets/FormatRegistry.h"

#include <QStringList>

namespace veldar {

namespace {

const QString kHead = QStringLiteral("<html><head/><body><p>");
const QString kParagraph = QStringLiteral("</p><p>");
const QString kTail = QStringLiteral("</p></body></html>");
const QString kBreak = QStringLiteral("<br/><br/>");

} // namespace

QString FormatTooltips::converts(const char* fileType, const char* name)
{
    // %1 receives fileType and %2 receives name, so the sentence names the format before the file
    // type even though the arguments come in the other order.
    return tr("Convert PDF to %2 document. The output file format is %1.")
        .arg(QLatin1String(fileType), QLatin1String(name));
}

QString FormatTooltips::officeNote(const char* format)
{
    // Closes with kTail but opens no paragraph itself; forFormat() puts kHead before it.
    return tr("In order to open the %1 file format, you should install <b>Office 2007</b> or "
              "above in your PC.")
               .arg(QLatin1String(format)) +
           QLatin1Char(' ') + tr("Latest version of WPS is also available.") + kParagraph +
           tr("If you have <b>Office 2000/XP/2003</b> only, you must install &quot;Microsoft "
              "Office Compatibility Pack for Word, Excel, and PowerPoint File Formats&quot; to "
              "read the output files.") +
           kTail;
}

QString FormatTooltips::forFormat(const OutputFormat& format)
{
    const OutputFormat::Button& button = format.button;
    if (button.officeNote)
        return kHead + converts(button.fileType, button.name) + kParagraph +
               officeNote(button.fileType);
    QStringList sentences;
    if (button.fileType) sentences << converts(button.fileType, button.name);
    // Null notes are skipped; each note is translated at run time under the window's context.
    for (const char* note : button.notes)
        if (note) sentences << tr(note);
    // The first sentence stands apart; the others run on after it.
    const QString first = sentences.isEmpty() ? QString() : sentences.takeFirst();
    // Example: a file type and two notes give "converts<br/><br/>note1note2". With no file type
    // and no notes, the tooltip is empty.
    return sentences.isEmpty() ? first : first + kBreak + sentences.join(QString());
}

} // namespace veldar
