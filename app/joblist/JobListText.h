#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <cstdint>

namespace veldar {

/// The job list's visible texts. They belong to the main window's translation context,
/// where the translators find them beside the window's other texts.
class JobListText
{
    Q_DECLARE_TR_FUNCTIONS(ConvClientDlg)

public:
    static QString all() { return tr("All"); }
    static QString unknown() { return tr("Unknown"); }
    static QString pagesHint() { return tr("Pages: e.g.(1,3,5,7-10)"); }
    static QString dropHint()
    {
        return tr("You may drag & drop the files to this control directly.");
    }
    static QString memoryHint()
    {
        return tr("The resolution of your file may be too high to convert. (Not enough memory)");
    }
    /// What the empty table says: how files get into the list.
    static QString emptyHint(bool imageFamily)
    {
        return imageFamily ? tr("Drop image files or folders here, or add them with the "
                                "\"Add Files\" button.")
                           : tr("Drop PDF files or folders here, or add them with the "
                                "\"Add Files\" button.");
    }
    static QString openFolder() { return tr("Open folder"); }
    static QString openTitle() { return tr("Open"); }
    static QString pdfFilter() { return tr("Adobe PDF Files (*.pdf)"); }
    static QString imageFilter() { return tr("Images (*.png *.bmp *.jpg)"); }

    /// "Item", "File Name", "Size", "Total Pages", "Selected Pages", "Status".
    static QStringList headers();
    /// The status cell's text for statuses 2 to 6; empty for the others.
    static QString status(uint8_t status);
};

} // namespace veldar
