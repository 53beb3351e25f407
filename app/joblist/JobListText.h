#pragma once

#include "app/joblist/PageSelection.h"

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
    static QString imageFilter()
    {
        return tr("Images (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff)");
    }

    /// "Item", "File Name", "Size", "Total Pages", "Selected Pages", "Status".
    static QStringList headers();
    /// The status cell's text for statuses 2 to 6 and 8 to 13; empty for the others.
    static QString status(uint8_t status);
    /// The sentence behind a status that a word cannot explain (the tooltip); may be empty.
    static QString statusTip(uint8_t status);
    /// Why a click on an output opened nothing.
    static QString outputGone(const QString& path)
    {
        return tr("The output \"%1\" is not there any more: it was moved, renamed or deleted.")
            .arg(path);
    }
    static QString noOpener(const QString& path)
    {
        return tr("No program on this computer opens \"%1\". Open it from its folder with a "
                  "program that reads this format.")
            .arg(path);
    }
    /// Why a dropped or opened file was not added.
    static QString notPdf(const QString& path) { return tr("%1: not a PDF file").arg(path); }
    static QString notOcrImage(const QString& path)
    {
        return tr("%1: not a picture the OCR reads (PNG, JPG, BMP, GIF, TIFF)").arg(path);
    }
    static QString notFound(const QString& path) { return tr("%1: no such file").arg(path); }
    static QString filesRefused() { return tr("These files were not added:"); }
    /// Why the Selected Pages text `text` was refused.
    static QString selectionRejected(PageSelection::Verdict verdict, const QString& text);
};

} // namespace veldar
