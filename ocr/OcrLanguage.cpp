#include "ocr/OcrLanguage.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace veldar {

namespace {

struct Language
{
    const char* code;
    const char* name;
};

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

} // namespace

QString OcrLanguage::dataFolder(const QString& applicationFolder)
{
    return QDir(applicationFolder).filePath(QStringLiteral("tessdata"));
}

const char* OcrLanguage::fontFor(const QByteArray& code)
{
    if (code.contains("chi")) return "SimSun";
    if (code == "kor") return "Gulim";
    if (code == "jpn") return "MS PGothic";
    return "Times New Roman";
}

std::string OcrLanguage::problem(const QString& dataFolder, const QByteArray& code)
{
    // Only the known codes: the code names a file, and a made-up one must not reach elsewhere.
    const Language* language = find(code);
    if (!language)
        return "unknown OCR language '" + code.toStdString() +
               "' (known: eng, kor, jpn, chi_sim, chi_tra, deu, fra, rus)";
    const QString file = QDir(dataFolder).filePath(QString::fromLatin1(code) + ".traineddata");
    if (QFileInfo(file).isFile()) return {};
    const std::string package = "tesseract-ocr-" + QByteArray(code).replace('_', '-').toStdString();
    return std::string("the OCR language data for ") + language->name + " (" + language->code +
           ") are missing: " + QDir::toNativeSeparators(file).toStdString() +
           " not found; install the package " + package;
}

} // namespace veldar
