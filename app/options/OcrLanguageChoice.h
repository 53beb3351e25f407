#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace veldar {

class EnvConfig;

/// The OCR language of the window's jobs: the one chosen (sOcrLanguage: a Tesseract code, or
/// several joined by "+"), or, while none is, the language of the interface (English for
/// English), so that a new user's scans are read in their own language.
class OcrLanguageChoice
{
public:
    /// The code the jobs recognise in.
    static QByteArray current(const EnvConfig& settings);
    /// The code that follows the interface language `programLanguage`.
    static QByteArray ofInterface(int programLanguage);
    /// Stores `code` as the choice; the interface's own code is stored as no choice, so that
    /// the OCR language keeps following the interface.
    static void choose(EnvConfig& settings, const QByteArray& code);
    /// The languages to offer: every one whose data are installed beside the program, and
    /// those of `current`, in that order, each once.
    static QStringList offered(const QByteArray& current);
    /// The name a user reads: the language's own name where known ("Deutsch" for "deu"), the
    /// code otherwise; a combination joins its names with " + ".
    static QString displayName(const QString& code);
};

} // namespace veldar
