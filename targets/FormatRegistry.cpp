/*
 * Holds the program's single table of output formats and the lookups over it. makeFormats() builds
 * the table once, on the first call to formats(). Every lookup scans it in its written order, so
 * that order decides which entry a fallback returns. Each entry ties together a key, its
 * command-line names, output naming, stored code, options tab, button and a factory.
 * createOutputTarget() calls that factory to get a new target.
 */
#include "targets/FormatRegistry.h"

#include "targets/EpubOutput.h"
#include "targets/HtmlOutput.h"
#include "targets/ImageOcrOutput.h"
#include "targets/ImageOutput.h"
#include "targets/OfficeOutput.h"
#include "targets/TesseractRecogniser.h"
#include "targets/TextOutput.h"

#include <QCoreApplication>
#include <QStringList>

namespace veldar {

namespace {

std::unique_ptr<PictureRecogniser> recogniser(JobContext& context)
{
    // Each call builds a new recogniser, so every target owns its own.
    return std::make_unique<TesseractRecogniser>(context);
}

// QT_TRANSLATE_NOOP only marks the text for translation under the "ConvClientDlg" context. The
// constant holds the source text, and whoever shows it must translate it with that same context.
const char* const kEpubNote = QT_TRANSLATE_NOOP(
    "ConvClientDlg", "You can read the EPUB file in IPad/IPhone/Android/Surface with your "
                     "favorite book readers.");
const char* const kTextNote =
    QT_TRANSLATE_NOOP("ConvClientDlg", "It will export all the texts in the PDF to the TXT file, "
                                       "ignoring all the images & hyper links.");
const char* const kHtmlNote = QT_TRANSLATE_NOOP(
    "ConvClientDlg", "Web masters can publish the HTML files on their web pages so that users "
                     "don't have to be bothered with PDF.");
const char* const kOcrNotes[] = {
    QT_TRANSLATE_NOOP("ConvClientDlg", "This function will recognize the texts in "
                                       "images(JPG/PNG/BMP) and export them to a TXT file."),
    QT_TRANSLATE_NOOP("ConvClientDlg",
                      "The conversion result depends on the quality of the images."),
    QT_TRANSLATE_NOOP("ConvClientDlg",
                      "The clearer the font is, the better conversion result you get."),
};

std::vector<OutputFormat> makeFormats()
{
    // The stored codes are distinct powers of two, so forStoredCode() matches at most one entry.
    // docx comes first and is therefore the fallback for an unknown code.
    return {
        {.key = "docx",
         .commandNames = {{"docx"}},
         .naming = {QStringLiteral(".docx")},
         .storedCode = 1,
         .options = {.ocr = true, .optionsTab = "tabOcr"},
         .office = OfficeApplication::Word,
         .button = {"btnWord", ":/res/fmt_word.png", "DOCX", "Word", true},
         .make = [](JobContext& c) -> std::unique_ptr<OutputTarget> {
             // The three office formats share one target class, told apart by the variant, and
             // each target gets its own recogniser.
             return std::make_unique<OfficeOutput>(c, OfficeVariant::Word, recogniser(c));
         }},
        {.key = "xlsx",
         .commandNames = {{"xlsx"}},
         .naming = {QStringLiteral(".xlsx")},
         .storedCode = 2,
         .options = {.ocr = true,
                     .optionsTab = "tabExcel",
                     .commandFlags = {"--excel-one-sheet", "--excel-keep-format",
                                      "--excel-only-tables"}},
         .office = OfficeApplication::Excel,
         .button = {"btnExcel", ":/res/fmt_excel.png", "XLSX", "EXCEL", true},
         .make = [](JobContext& c) -> std::unique_ptr<OutputTarget> {
             return std::make_unique<OfficeOutput>(c, OfficeVariant::Excel, recogniser(c));
         }},
        {.key = "pptx",
         .commandNames = {{"pptx"}},
         .naming = {QStringLiteral(".pptx")},
         .storedCode = 8,
         .options = {.ocr = true, .optionsTab = "tabOcr"},
         .office = OfficeApplication::PowerPoint,
         .button = {"btnPowerPoint", ":/res/fmt_powerpoint.png", "PPTX", "PowerPoint", true},
         .make = [](JobContext& c) -> std::unique_ptr<OutputTarget> {
             return std::make_unique<OfficeOutput>(c, OfficeVariant::PowerPoint, recogniser(c));
         }},
        {.key = "epub",
         .commandNames = {{"epub"}},
         .naming = {QStringLiteral(".epub")},
         .storedCode = 32,
         .options = {.ocr = true,
                     .optionsTab = "tabEpub",
                     .commandFlags = {"--epub-page-images", "--epub-cover"}},
         .button = {"btnEPUB", ":/res/fmt_epub.png", "EPUB", "EPUB", false, {kEpubNote}},
         .make = [](JobContext& c) -> std::unique_ptr<OutputTarget> {
             // EpubOutput checks this recogniser only when the job asks for text and images.
             return std::make_unique<EpubOutput>(c, recogniser(c));
         }},
        {.key = "txt",
         .commandNames = {{"txt"}},
         .naming = {QStringLiteral(".txt")},
         .storedCode = 64,
         .options = {.ocr = true, .standardOutput = true},
         .button = {"btnText", ":/res/fmt_text.png", "TXT", "Text", false, {kTextNote}},
         .make = [](JobContext& c) -> std::unique_ptr<OutputTarget> {
             // The text target also receives its own recogniser.
             return std::make_unique<TextOutput>(c, recogniser(c));
         }},
        {.key = "html",
         .commandNames = {{"html"}},
         .naming = {QString(), true},
         .folderEntry = "index.html",
         .storedCode = 16,
         .options = {.ocr = true,
                     .optionsTab = "tabHtml",
                     .commandFlags = {"--html-no-links", "--html-no-images"}},
         .button = {"btnHtml", ":/res/fmt_html.png", "HTML", "HTML", false, {kHtmlNote}},
         .make = [](JobContext& c) -> std::unique_ptr<OutputTarget> {
             // The HTML target also receives its own recogniser.
             return std::make_unique<HtmlOutput>(c, recogniser(c));
         }},
        {.key = "images",
         .commandNames =
             {{"jpg", "jpg"}, {"png", "png"}, {"bmp", "bmp"}, {"gif", "gif"}, {"tiff", "tiff"}},
         .naming = {QStringLiteral("_imgs"), true},
         .storedCode = 4,
         .options = {.optionsTab = "tabImages", .commandFlags = {"--extract-images"}},
         .button = {"btnImage", ":/res/fmt_image.png", "JPG/PNG/GIF/BMP/TIFF", "Image"},
         .make = [](JobContext& c) -> std::unique_ptr<OutputTarget> {
             // The five picture types share this one entry, and forCommandName() tells the caller
             // which type was named; for example, "png" gives pictureType "png".
             return std::make_unique<ImageOutput>(c);
         }},
        {.key = "ocr",
         .commandNames = {{"ocr"}},
         .naming = {QStringLiteral(".txt")},
         .source = FormatSource::Images,
         .storedCode = 128,
         .options = {.optionsTab = "tabOcr"},
         .button = {.objectName = "btnOCR",
                    .icon = ":/res/fmt_ocr.png",
                    .notes = {kOcrNotes[0], kOcrNotes[1], kOcrNotes[2]}},
         .make = [](JobContext& c) -> std::unique_ptr<OutputTarget> {
             // Only this entry reads images instead of a PDF, so readsImages() is true for "ocr"
             // alone.
             return std::make_unique<ImageOcrOutput>(c);
         }},
    };
}

} // namespace

const std::vector<OutputFormat>& FormatRegistry::formats()
{
    // A function-local static is built once, on the first call, with initialisation made
    // thread-safe by the language. References and pointers into it stay valid for the rest of the
    // program.
    static const std::vector<OutputFormat> formats = makeFormats();
    return formats;
}

const OutputFormat* FormatRegistry::find(const FormatKey& key)
{
    for (const OutputFormat& format : formats())
        if (format.key == key) return &format;
    // Returns nullptr for an unknown key.
    return nullptr;
}

bool FormatRegistry::readsImages(const FormatKey& key)
{
    const OutputFormat* format = find(key);
    // An unknown key counts as not reading images.
    return format && format->source == FormatSource::Images;
}

const OutputFormat* FormatRegistry::forCommandName(const QString& name, const char** pictureType)
{
    for (const OutputFormat& format : formats()) {
        for (const OutputFormat::CommandName& command : format.commandNames) {
            // The comparison is case-insensitive, so "PNG" finds the images entry too.
            if (name.compare(QLatin1String(command.name), Qt::CaseInsensitive) != 0) continue;
            // pictureType may be null, and it is left untouched when nothing matches.
            if (pictureType) *pictureType = command.pictureType;
            return &format;
        }
    }
    return nullptr;
}

const OutputFormat& FormatRegistry::forStoredCode(unsigned code)
{
    for (const OutputFormat& format : formats())
        if (format.storedCode == code) return format;
    // Never fails: an unknown code such as 0 or 3 gives the first entry, docx.
    return formats().front();
}

QStringList FormatRegistry::commandNames()
{
    QStringList names;
    // Flattened in table order: docx, xlsx, pptx, epub, txt, html, jpg, png, bmp, gif, tiff, ocr.
    for (const OutputFormat& format : formats())
        for (const OutputFormat::CommandName& command : format.commandNames)
            names << QString::fromLatin1(command.name);
    return names;
}

std::unique_ptr<OutputTarget> createOutputTarget(const FormatKey& format, JobContext& context)
{
    const OutputFormat* row = FormatRegistry::find(format);
    // Returns null for an unknown format or for an entry without a factory.
    return row && row->make ? row->make(context) : nullptr;
}

} // namespace veldar
