#include "app/window/FormatTooltips.h"

#include "engine/ConvTypes.h"

namespace veldar {

namespace {

const QString kHead = QStringLiteral("<html><head/><body><p>");
const QString kParagraph = QStringLiteral("</p><p>");
const QString kTail = QStringLiteral("</p></body></html>");
const QString kBreak = QStringLiteral("<br/><br/>");

} // namespace

QString FormatTooltips::converts(const char* format, const char* name)
{
    return tr("Convert PDF to %2 document. The output file format is %1.")
        .arg(QLatin1String(format), QLatin1String(name));
}

QString FormatTooltips::officeNote(const char* format)
{
    return tr("In order to open the %1 file format, you should install <b>Office 2007</b> or "
              "above in your PC.")
               .arg(QLatin1String(format)) +
           QLatin1Char(' ') + tr("Latest version of WPS is also available.") + kParagraph +
           tr("If you have <b>Office 2000/XP/2003</b> only, you must install &quot;Microsoft "
              "Office Compatibility Pack for Word, Excel, and PowerPoint File Formats&quot; to "
              "read the output files.") +
           kTail;
}

QString FormatTooltips::forMode(uint8_t mode)
{
    switch (mode) {
    case veldar::ModeWord:
        return kHead + converts("DOCX", "Word") + kParagraph + officeNote("DOCX");
    case veldar::ModeExcel:
        return kHead + converts("XLSX", "EXCEL") + kParagraph + officeNote("XLSX");
    case veldar::ModePowerPoint:
        return kHead + converts("PPTX", "PowerPoint") + kParagraph + officeNote("PPTX");
    case veldar::ModeEpub:
        return converts("EPUB", "EPUB") + kBreak +
               tr("You can read the EPUB file in IPad/IPhone/Android/Surface with your favorite "
                  "book readers.");
    case veldar::ModeText:
        return converts("TXT", "Text") + kBreak +
               tr("It will export all the texts in the PDF to the TXT file, ignoring all the "
                  "images & hyper links.");
    case veldar::ModeHtml:
        return converts("HTML", "HTML") + kBreak +
               tr("Web masters can publish the HTML files on their web pages so that users "
                  "don't have to be bothered with PDF.");
    case veldar::ModeImage:
        return converts("JPG/PNG/GIF/BMP/TIFF", "Image");
    case veldar::ModeOcrImage:
        return tr("This function will recognize the texts in images(JPG/PNG/BMP) and export "
                  "them to a TXT file.") +
               kBreak + tr("The conversion result depends on the quality of the images.") +
               tr("The clearer the font is, the better conversion result you get.");
    default:
        return QString();
    }
}

} // namespace veldar
