#pragma once

#include "engine/JobLimits.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace veldar {
struct OutputFormat;
}

namespace veldar::cli {

/// What the user asked for on the command line.
struct CommandLine
{
    QStringList inputs;
    const OutputFormat* format = nullptr; ///< the registry's row of the --to format
    QString imageExtension = QStringLiteral("jpg");
    bool extractImages = false;
    bool epubPageImages = false; ///< EPUB: each page as one picture, no text
    QString epubCover;           ///< EPUB: picture file of the book's cover; empty = none
    QByteArray pages = "All";
    QString output; ///< -o: a file for one input, or a folder
    QString passwordFile;
    bool ocr = false;
    QByteArray ocrLanguage = "eng";
    bool ocrForce = false;    ///< recognise pictures under an invisible text layer anyway
    bool ocrAccurate = false; ///< recognise pictures without shrinking them first
    // Excel: the window's defaults are a sheet per page, values without formatting.
    bool excelOneSheet = false;   ///< all pages in one sheet "All Page"
    bool excelKeepFormat = false; ///< a sheet per page keeps borders and fills
    bool excelOnlyTables = false; ///< one sheet: only the text inside ruled tables
    bool htmlNoLinks = false;  ///< html: spans only, no links
    bool htmlNoImages = false; ///< html: white backgrounds
    bool quiet = false;
    bool showHelp = false;
    bool showVersion = false;
    QString debugLayout;    ///< --debug-layout: PNG file(s) showing the layout analysis
    bool recursive = false; ///< -r: folders given are searched, subfolders included
    int jobs = 0;           ///< -j: files converted at once; 0 for one per processor
    int memoryLimitMB = int(JobLimits::kDefaultMemoryMB); ///< --memory-limit; 0: none
    int pageTimeLimit = JobLimits::kDefaultPageSeconds;   ///< --page-time-limit; 0: none
    bool batchWorker = false; ///< --batch-worker: files come from the parent on stdin
    /// The options that say how to convert (format, pages, passwords, OCR ...), as given:
    /// what a worker process for one file is started with.
    QStringList conversionArguments;

    /// `-o -`: the text goes to the standard output.
    bool toStandardOutput() const { return output == QLatin1String("-"); }

    /// Parses `arguments` (without the program name). On a usage error returns nothing and
    /// sets `error`.
    static std::optional<CommandLine> parse(const QStringList& arguments, QString& error);
    static QString helpText();
};

/// Exit statuses: a job's result code where it failed, 0 when every job converted.
enum ExitStatus : int
{
    ExitConverted = 0,
    ExitPasswordMissing = 1,
    ExitFailed = 2,
    ExitCannotOpen = 3,
    ExitStopped = 4,
    ExitUsage = 64,
};

} // namespace veldar::cli
