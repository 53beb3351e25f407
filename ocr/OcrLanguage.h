#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace veldar {

/// The OCR languages the program offers, by their Tesseract codes ("eng", "chi_sim", ...):
/// where their data lie, which package brings them, and how their words are shown.
class OcrLanguage
{
public:
    /// The folder of the language data beside the programs.
    static QString dataFolder(const QString& applicationFolder);
    /// The font recognised words are written in: Chinese "SimSun", Korean "Gulim",
    /// Japanese "MS PGothic", anything else "Times New Roman".
    static const char* fontFor(const QByteArray& code);
    /// Empty when `code` can be recognised with the data in `dataFolder`; else a message for
    /// the user that names the language and the Debian package that provides it.
    static std::string problem(const QString& dataFolder, const QByteArray& code);
};

} // namespace veldar
