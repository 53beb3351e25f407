#pragma once

#include <QString>
#include <QTranslator>

namespace veldar {

/// The installed user-interface translation. Loading replaces it: the texts of every window
/// retranslated afterwards come from the new file.
///
/// Owned by the application object; window thread only.
class UiTranslation
{
public:
    UiTranslation() = default;
    ~UiTranslation();
    UiTranslation(const UiTranslation&) = delete;
    UiTranslation& operator=(const UiTranslation&) = delete;

    /// Loads the translation of program language `language` (its own when it ships, else the
    /// English one) and installs it. False, with nothing installed and the built-in English
    /// texts showing, when the file is missing or unreadable.
    bool load(int language);
    /// The resource loaded last; empty when nothing is installed.
    QString loadedResource() const { return installed_ ? resource_ : QString(); }

private:
    // The translation files name their contexts after the window classes ("ConvClientDlg",
    // "OptionsDlg"); our classes live in a namespace, so tr() asks for "veldar::OptionsDlg".
    // The look-up drops that prefix and finds the same texts.
    class ContextTranslator : public QTranslator
    {
    public:
        QString translate(const char* context, const char* sourceText,
                          const char* disambiguation = nullptr, int n = -1) const override;
    };

    ContextTranslator translator_;
    QString resource_;
    bool installed_ = false;
};

} // namespace veldar
