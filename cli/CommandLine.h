#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace veldar::cli {

/// What the user asked for on the command line.
struct CommandLine
{
    QStringList inputs;
    uint8_t mode = 0;
    QString imageExtension = QStringLiteral("jpg");
    bool extractImages = false;
    bool epubPageImages = false; ///< EPUB: each page as one picture, no text
    QString epubCover;           ///< EPUB: picture file of the book's cover; empty = none
    QByteArray pages = "All";
    QString output; ///< -o: a file for one input, or a folder
    QString passwordFile;
    bool ocr = false;
    QByteArray ocrLanguage = "eng";
    bool quiet = false;
    bool showHelp = false;
    bool showVersion = false;
    QString debugLayout; ///< --debug-layout: PNG file(s) showing the layout analysis

    /// Parses `arguments` (without the program name). On a usage error returns nothing and
    /// sets `error`.
    static std::optional<CommandLine> parse(const QStringList& arguments, QString& error);
    static QString helpText();
};

/// Exit statuses: a job's result code where it failed, 0 when every job converted.
enum ExitStatus : int {
    ExitConverted = 0,
    ExitPasswordMissing = 1,
    ExitFailed = 2,
    ExitCannotOpen = 3,
    ExitStopped = 4,
    ExitUsage = 64,
};

} // namespace veldar::cli
