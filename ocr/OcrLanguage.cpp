/*
 * Checks Tesseract language codes against the traineddata files of a data folder and turns what is
 * missing into messages for the user. Each "+"-joined part goes through problemOf, which rejects
 * malformed codes and the non-language data osd and equ, then looks for the part's .traineddata
 * file. The built-in table only supplies English names. installed() lists the folder with the same
 * filters, and jobProblem checks the orientation data after the languages.
 */
#include "ocr/OcrLanguage.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace veldar {

namespace {

struct Language
{
    const char* code;
    const char* name;
};

// A code absent from this table is still accepted when its file exists; the table only names
// languages.
constexpr std::array<Language, 8> kLanguages{{{"eng", "English"},
                                              {"kor", "Korean"},
                                              {"jpn", "Japanese"},
                                              {"chi_sim", "Simplified Chinese"},
                                              {"chi_tra", "Traditional Chinese"},
                                              {"deu", "German"},
                                              {"fra", "French"},
                                              {"rus", "Russian"}}};

const Language* find(const QByteArray& code)
{
    for (const Language& l : kLanguages)
        if (code == l.code) return &l;
    return nullptr;
}

// A code names a file in the data folder: letters, digits and "_" only.
bool wellFormed(const QByteArray& code)
{
    // An empty code fails here, so "" or "eng+" gives an unknown-language message; no "/" or "."
    // can pass, so a code is only ever a file name in the folder.
    return !code.isEmpty() && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// Data in the folder that are no language to read text in.
bool isLanguageData(const QString& code)
{
    return code != QLatin1String("osd") && code != QLatin1String("equ");
}

std::string joined(const QStringList& codes)
{
    return codes.join(QStringLiteral(", ")).toStdString();
}

std::string problemOf(const QString& dataFolder, const QByteArray& code)
{
    // A malformed code, osd or equ gets a message that lists the installed languages instead of
    // naming a package.
    if (!wellFormed(code) || !isLanguageData(QString::fromLatin1(code)))
        return "unknown OCR language '" + code.toStdString() + "' (installed: " +
               joined(OcrLanguage::installed(dataFolder)) + ")";
    const QString file = QDir(dataFolder).filePath(QString::fromLatin1(code) + ".traineddata");
    if (QFileInfo(file).isFile()) return {};
    // The package name lower-cases the code and replaces "_" with "-": "chi_sim" gives
    // tesseract-ocr-chi-sim.
    const std::string package = "tesseract-ocr-" + QByteArray(code).replace('_', '-').toLower().toStdString();
    const Language* language = find(code);
    const std::string name = language ? std::string(language->name) + " (" + language->code + ")"
                                      : code.toStdString();
    return "the OCR language data for " + name +
           " are missing: " + QDir::toNativeSeparators(file).toStdString() +
           " not found; install the package " + package;
}

} // namespace

QString OcrLanguage::dataFolder(const QString& applicationFolder)
{
    return QDir(applicationFolder).filePath(QStringLiteral("tessdata"));
}

const char* OcrLanguage::fontFor(const QByteArray& code)
{
    // A face for East Asian writing also has Latin letters: it serves a list that holds both.
    for (const QByteArray& one : code.split('+')) {
        if (one.contains("chi")) return "SimSun";
        if (one == "kor") return "Gulim";
        if (one == "jpn") return "MS PGothic";
    }
    return "Times New Roman";
}

std::string OcrLanguage::problem(const QString& dataFolder, const QByteArray& code)
{
    // Stops at the first failing part, so only one problem is reported per call.
    for (const QByteArray& one : code.split('+')) {
        std::string problem = problemOf(dataFolder, one);
        if (!problem.empty()) return problem;
    }
    return {};
}

std::string OcrLanguage::orientationProblem(const QString& dataFolder)
{
    const QString file = QDir(dataFolder).filePath(QStringLiteral("osd.traineddata"));
    if (QFileInfo(file).isFile()) return {};
    return "the OCR orientation data are missing: " +
           QDir::toNativeSeparators(file).toStdString() +
           " not found; install the package tesseract-ocr-osd";
}

std::string OcrLanguage::jobProblem(const QString& dataFolder, const QByteArray& code)
{
    std::string problem = OcrLanguage::problem(dataFolder, code);
    // The orientation data are checked only when every language is present.
    return problem.empty() ? orientationProblem(dataFolder) : problem;
}

QStringList OcrLanguage::installed(const QString& dataFolder)
{
    QStringList codes;
    const QFileInfoList files = QDir(dataFolder).entryInfoList(
        {QStringLiteral("*.traineddata")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        // completeBaseName keeps everything before the last dot; codes with other characters, and
        // osd and equ, are dropped as in problemOf.
        const QString code = file.completeBaseName();
        if (wellFormed(code.toLatin1()) && isLanguageData(code)) codes << code;
    }
    return codes;
}

QString OcrLanguage::name(const QByteArray& code)
{
    const Language* language = find(code);
    // A code missing from the table, such as a "+"-joined list, comes back unchanged.
    return language ? QString::fromLatin1(language->name) : QString::fromLatin1(code);
}

} // namespace veldar
