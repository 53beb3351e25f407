/*
 * Parses veldar-convert's arguments into a CommandLine and checks that the options fit together.
 * parse walks the arguments once, setting fields as it goes. It records each "--" option name in
 * `given` and copies each conversion option, with its value, into conversionArguments. After the
 * loop it returns early for help, version or a format-less layout debug run, and otherwise
 * requires a format and inputs. It then runs standardOutputFits, flagsFit and excelOptionsFit in
 * that order; the first one that fails sets the error. helpText builds the usage text from the
 * format registry's names followed by the fixed option list.
 */
#include "cli/CommandLine.h"

#include "targets/FormatRegistry.h"

#include <QRegularExpression>

#include <map>

namespace veldar::cli {

namespace {

// Tesseract language codes ("eng", "chi_sim"), several joined by "+". Whether their data are
// installed is the job's to say; a code names a file, so nothing else gets through.
bool isLanguageList(const QString& value)
{
    // One or more codes of letters, digits and underscores, joined by single '+': "eng+deu"
    // passes, while "eng+", "+eng" and "../x" fail. Being static, the expression is built once.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]+(\\+[A-Za-z0-9_]+)*$"));
    return pattern.match(value).hasMatch();
}

// The Excel options come in two pairs, as in the window: formatting is a choice of a sheet
// per page, "only tables" one of the single sheet.
bool excelOptionsFit(const CommandLine& cl, QString& error)
{
    // Only the first broken rule is reported. The result relies on `error` being empty on entry,
    // which holds because the earlier checks touch it only when they fail.
    if (cl.excelKeepFormat && cl.excelOneSheet)
        error = QStringLiteral("--excel-keep-format goes with a sheet per page, not with "
                               "--excel-one-sheet");
    else if (cl.excelOnlyTables && !cl.excelOneSheet)
        error = QStringLiteral("--excel-only-tables goes with --excel-one-sheet");
    return error.isEmpty();
}

// Lists every command name of one format, e.g. names a and b give "a, b", for use in error
// messages.
QString commandNamesOf(const OutputFormat& format)
{
    QStringList names;
    for (const OutputFormat::CommandName& command : format.commandNames)
        names << QString::fromLatin1(command.name);
    return names.join(QStringLiteral(", "));
}

// A format's own options go with it alone.
bool flagsFit(const QStringList& given, const OutputFormat& chosen, QString& error)
{
    // `chosen` points into the registry's rows, so it is compared by address. Only "--" options
    // are in `given`, so only a long flag of another format can clash. The first clash found ends
    // the check.
    for (const OutputFormat& format : FormatRegistry::formats()) {
        if (&format == &chosen) continue;
        for (const char* flag : format.options.commandFlags) {
            if (!given.contains(QLatin1String(flag))) continue;
            error = QStringLiteral("%1 goes with --to %2")
                        .arg(QLatin1String(flag), commandNamesOf(format));
            return false;
        }
    }
    return true;
}

bool standardOutputFits(const CommandLine& cl, QString& error)
{
    // Passes when -o - was not given or the chosen format can write to the standard output;
    // otherwise the error lists every format that can.
    if (!cl.toStandardOutput() || cl.format->options.standardOutput) return true;
    QStringList names;
    for (const OutputFormat& format : FormatRegistry::formats())
        if (format.options.standardOutput) names << commandNamesOf(format);
    error = QStringLiteral("-o - (the standard output) goes with --to %1")
                .arg(names.join(QStringLiteral(", ")));
    return false;
}

// The fixed part of --help, appended after the format list by helpText.
QString optionsHelp()
{
    return QStringLiteral(
        "\n"
        "Options:\n"
        "  -t, --to FORMAT          the target format (required)\n"
        "  -p, --pages LIST         pages to convert, such as 1,3,5-7 (default: All)\n"
        "  -o, --output PATH        the output file (one input) or folder; by default the\n"
        "                           output goes next to the source as report.txt,\n"
        "                           report (1).txt, ... without replacing anything\n"
        "      --extract-images     image formats: save the pictures of each page instead of\n"
        "                           the pages themselves\n"
        "      --epub-page-images   epub: each page as one picture instead of its text,\n"
        "                           pictures and tables\n"
        "      --epub-cover FILE    epub: the picture FILE becomes the book's cover\n"
        "      --ocr                txt, html, docx, xlsx, pptx, epub: recognise the text of\n"
        "                           the pictures and scanned pages too\n"
        "      --lang CODE          the language of --ocr and --to ocr: eng (default), or\n"
        "                           any installed Tesseract language (kor, jpn, chi_sim,\n"
        "                           chi_tra, deu, fra, rus, ...); several as eng+deu\n"
        "      --ocr-force          --ocr: recognise pictures that already carry an\n"
        "                           invisible text layer (a scan read before) instead of\n"
        "                           using that layer\n"
        "      --ocr-accurate       --ocr and --to ocr: recognise pictures at their own\n"
        "                           resolution; slower, more words read in large scans\n"
        "      --excel-one-sheet    xlsx: all pages in one sheet \"All Page\" instead of a\n"
        "                           sheet per page\n"
        "      --excel-keep-format  xlsx, a sheet per page: keep the tables' borders and\n"
        "                           fills, not only their values\n"
        "      --excel-only-tables  xlsx, one sheet: keep only the text inside ruled tables\n"
        "      --html-no-links      html: leave the PDF's web links out of the pages\n"
        "      --html-no-images     html: white page backgrounds, no pictures\n"
        "      --memory-limit MB    the memory one file's conversion may take (default:\n"
        "                           2048; 0 for no limit); a file that needs more fails\n"
        "      --page-time-limit S  the seconds one page may take (default: 300; 0 for no\n"
        "                           limit); a page that takes longer fails its file\n"
        "      --password-file F    read the password of protected files from F (first line)\n"
        "      --debug-layout F.png draw the layout analysis of the selected pages over\n"
        "                           them (F-<page>.png for several pages): red ruled\n"
        "                           cells, green table bands, blue text bands, cyan grid\n"
        "                           cells (dotted: holding a line), orange lines,\n"
        "                           magenta floating text blocks\n"
        "  -r, --recursive          convert the files in the folders given and their\n"
        "                           subfolders; with -o DIR their subfolders are kept\n"
        "  -j, --jobs N             convert N files at once, each in a process of its own\n"
        "                           (default: one per processor)\n"
        "  -o -                     with --to txt: write the text to the standard output\n"
        "                           as UTF-8, for pipelines\n"
        "  -q, --quiet              no progress bar\n"
        "  -h, --help               show this help and exit\n"
        "  -V, --version            show the version and exit\n"
        "\n"
        "The password of a protected PDF is read from --password-file, else from the\n"
        "environment variable VELDAR_PASSWORD, else asked for on the terminal. It is never\n"
        "taken from the command line, where other users could read it.\n"
        "\n"
        "Exit status: 0 converted, 1 password missing, 2 conversion failed, 3 cannot open\n"
        "(missing, not a PDF, damaged or wrong password), 4 stopped, 64 usage error.\n"
        "With several files, the status of the first one that did not convert, and a\n"
        "summary line on the standard error: converted, failed, skipped.\n");
}

} // namespace

// The format list comes from the registry, so it follows whatever formats are registered.
QString CommandLine::helpText()
{
    return QStringLiteral(
               "Usage: veldar-convert FILE... --to FORMAT [options]\n"
               "Converts PDF files into FORMAT, or, with --to ocr, recognises the text of image\n"
               "files (JPG, PNG, BMP, GIF, TIFF) into UTF-8 text files.\n"
               "\n"
               "Formats: ") +
           FormatRegistry::commandNames().join(QStringLiteral(", ")) + QLatin1Char('\n') +
           optionsHelp();
}

std::optional<CommandLine> CommandLine::parse(const QStringList& args, QString& error)
{
    CommandLine cl;
    // Used only by flagsFit after the loop, so values such as "--pages 1,3" contribute just the
    // option name.
    QStringList given; // the options, without their values
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a.startsWith(QLatin1String("--"))) given << a;
        // Takes the next argument as the value and advances `i`, so the loop does not read it
        // again as an option or input. With no argument left it sets an error naming the option
        // and reports failure.
        auto value = [&](QString& out) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("option %1 needs a value").arg(a);
                return false;
            }
            out = args[++i];
            return true;
        };
        QString v;
        // Reads a value and converts it with toInt. Non-numbers and numbers below `least` fail
        // with the `need` message: "-j 0" fails against least 1, while "--memory-limit 0" passes
        // against least 0.
        auto number = [&](int& out, int least, const QString& need) {
            if (!value(v)) return false;
            bool ok = false;
            out = v.toInt(&ok);
            if (ok && out >= least) return true;
            error = need;
            return false;
        };
        // Because `value` moves `i`, mid(optionStart, i - optionStart + 1) copies an option
        // together with its value, such as "--pages" "1,3", and a bare flag alone.
        const int optionStart = i;
        // Options that say how to convert are handed on to worker processes as given.
        bool conversionOption = a.startsWith('-') && a.size() > 1;
        if (a == "-h" || a == "--help") {
            cl.showHelp = true;
        } else if (a == "-V" || a == "--version") {
            cl.showVersion = true;
        } else if (a == "-t" || a == "--to") {
            // Only formats that report a picture type change imageExtension; otherwise the default
            // "jpg" stays.
            if (!value(v)) return std::nullopt;
            const char* pictureType = nullptr;
            cl.format = FormatRegistry::forCommandName(v, &pictureType);
            if (!cl.format) {
                error = QStringLiteral("unknown format '%1': give one of %2")
                            .arg(v, FormatRegistry::commandNames().join(QStringLiteral(", ")));
                return std::nullopt;
            }
            if (pictureType) cl.imageExtension = QString::fromLatin1(pictureType);
        } else if (a == "-p" || a == "--pages") {
            if (!value(v)) return std::nullopt;
            // Kept as given, in Latin-1; the selection is not checked here.
            cl.pages = v.toLatin1();
        } else if (a == "-o" || a == "--output") {
            if (!value(cl.output)) return std::nullopt;
            // A worker's -o is chosen by the parent, which appends it in
            // ParallelBatch::workerArguments, so the user's -o is not copied.
            conversionOption = false;
        } else if (a == "-r" || a == "--recursive") {
            cl.recursive = true;
            // -r only changes which files the parent collects, so workers do not get it.
            conversionOption = false;
        } else if (a == "-j" || a == "--jobs") {
            if (!number(cl.jobs, 1, QStringLiteral("-j needs a number of jobs, 1 or more")))
                return std::nullopt;
            conversionOption = false;
        } else if (a == "--memory-limit") {
            // Zero is accepted and means no limit, as for --page-time-limit below.
            if (!number(cl.memoryLimitMB, 0,
                        QStringLiteral("--memory-limit needs a number of MB, 0 or more")))
                return std::nullopt;
        } else if (a == "--page-time-limit") {
            if (!number(cl.pageTimeLimit, 0,
                        QStringLiteral("--page-time-limit needs a number of seconds, 0 or more")))
                return std::nullopt;
        } else if (a == "--password-file") {
            if (!value(cl.passwordFile)) return std::nullopt;
        } else if (a == "--password") {
            // Refused outright rather than reported as an unknown option, so the message can point
            // to the three sources that are accepted.
            error = QStringLiteral("passwords are not taken from the command line: use "
                                   "--password-file, VELDAR_PASSWORD or the prompt");
            return std::nullopt;
        } else if (a == "--extract-images") {
            cl.extractImages = true;
        } else if (a == "--epub-page-images") {
            cl.epubPageImages = true;
        } else if (a == "--epub-cover") {
            if (!value(cl.epubCover))
                return std::nullopt;
        } else if (a == "--ocr") {
            cl.ocr = true;
        } else if (a == "--lang") {
            if (!value(v)) return std::nullopt;
            if (!isLanguageList(v)) {
                error = QStringLiteral("unknown OCR language '%1': give Tesseract language "
                                       "codes such as eng or eng+deu")
                            .arg(v);
                return std::nullopt;
            }
            // The pattern admits only ASCII, so the Latin-1 conversion loses nothing.
            cl.ocrLanguage = v.toLatin1();
        } else if (a == "--ocr-force") {
            cl.ocrForce = true;
        } else if (a == "--ocr-accurate") {
            cl.ocrAccurate = true;
        } else if (a == "--excel-one-sheet") {
            cl.excelOneSheet = true;
        } else if (a == "--excel-keep-format") {
            cl.excelKeepFormat = true;
        } else if (a == "--excel-only-tables") {
            cl.excelOnlyTables = true;
        } else if (a == "--html-no-links") {
            cl.htmlNoLinks = true;
        } else if (a == "--html-no-images") {
            cl.htmlNoImages = true;
        } else if (a == "--debug-layout") {
            if (!value(cl.debugLayout)) return std::nullopt;
            // The layout drawing is done by this process alone, so workers never get this option.
            conversionOption = false;
        } else if (a == "--batch-worker") {
            // Not in --help: only a batch's parent starts the program this way.
            cl.batchWorker = true;
            conversionOption = false;
        } else if (a == "-q" || a == "--quiet") {
            cl.quiet = true;
            conversionOption = false;
        } else if (a == "--") {
            cl.inputs += args.mid(i + 1);
            break;
        } else if (a.startsWith('-') && a.size() > 1) {
            error = QStringLiteral("unknown option '%1'").arg(a);
            return std::nullopt;
        } else {
            cl.inputs << a;
        }
        if (conversionOption) cl.conversionArguments << args.mid(optionStart, i - optionStart + 1);
    }
    // Help and version skip every later check, so no format or input is needed for them.
    if (cl.showHelp || cl.showVersion) return cl;
    // Layout debugging without --to needs only an input; the fit checks are skipped. With --to
    // given, it goes through the normal checks below.
    if (!cl.debugLayout.isEmpty() && !cl.format) {
        if (cl.inputs.isEmpty()) {
            error = QStringLiteral("no input file");
            return std::nullopt;
        }
        return cl;
    }
    if (!cl.format) {
        error = QStringLiteral("no target format: give --to FORMAT");
        return std::nullopt;
    }
    // A batch worker may start with no inputs, since its files arrive from the parent on stdin.
    if (cl.inputs.isEmpty() && !cl.batchWorker) {
        error = QStringLiteral("no input file");
        return std::nullopt;
    }
    // The checks run in this order, so the first one that fails decides the message.
    if (!standardOutputFits(cl, error) || !flagsFit(given, *cl.format, error) ||
        !excelOptionsFit(cl, error))
        return std::nullopt;
    return cl;
}

} // namespace veldar::cli
