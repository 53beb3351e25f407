#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>

namespace veldar {

/// The OCR languages, by their Tesseract codes ("eng", "chi_sim", ...; several joined by "+",
/// "eng+deu"): where their data lie, which are installed, which package brings a missing one,
/// and how their words are shown.
class OcrLanguage
{
public:
    /// The folder of the language data beside the programs.
    static QString dataFolder(const QString& applicationFolder);
    /// The font recognised words are written in: Chinese "SimSun", Korean "Gulim",
    /// Japanese "MS PGothic", anything else "Times New Roman".
    static const char* fontFor(const QByteArray& code);
    /// Empty when `code` can be recognised with the data in `dataFolder`; else a message for
    /// the user that names the language and the Debian package that provides it (or, for a
    /// code that is not one, the languages installed).
    static std::string problem(const QString& dataFolder, const QByteArray& code);
    /// Empty when the orientation data (which tell how a picture is turned) lie in
    /// `dataFolder`; else a message for the user that names the package that provides them.
    static std::string orientationProblem(const QString& dataFolder);
    /// problem(), then orientationProblem(): what a job that recognises needs.
    static std::string jobProblem(const QString& dataFolder, const QByteArray& code);
    /// The codes of the languages whose data lie in `dataFolder`, in name order (the
    /// orientation data "osd" is no language).
    static QStringList installed(const QString& dataFolder);
    /// The English name of a language the program knows ("German" for "deu"); else the code.
    static QString name(const QByteArray& code);
};

} // namespace veldar
