/*
 * Supplies the translated texts the job table shows: the column headers, the status-cell words and
 * their tooltips, and the message for a rejected page selection. Each function maps a value to a
 * fixed tr() string, so the translation happens when the caller asks.
 */
#include "app/joblist/JobListText.h"

#include "app/joblist/JobStatus.h"

namespace veldar {

QStringList JobListText::headers()
{
    // The order must match JobTableModel's Column enum, because the model sets these as its header
    // labels by position.
    return {tr("Item"),        tr("File Name"),      tr("Size"),
            tr("Total Pages"), tr("Selected Pages"), tr("Status")};
}

QString JobListText::status(uint8_t status)
{
    // Loaded, Idle and Converted fall to the empty default; for Converted the model replaces the
    // cell text with the output name.
    switch (status) {
    case JobStatus::Queued:
        return tr("Waiting");
    case JobStatus::Skipped:
        return tr("Skipped");
    case JobStatus::Failed:
        return tr("Error");
    case JobStatus::CannotOpen:
        return tr("File Not Exist");
    case JobStatus::Stopped:
        return tr("Has Stopped");
    case JobStatus::NotPdf:
        return tr("Not a PDF File");
    case JobStatus::EmptyFile:
        return tr("Empty File");
    case JobStatus::Damaged:
        return tr("Damaged File");
    case JobStatus::WrongPassword:
        return tr("Wrong Password");
    case JobStatus::Unreadable:
        return tr("Cannot Read File");
    case JobStatus::OpenFailed:
        return tr("Cannot Open");
    default:
        return {};
    }
}

QString JobListText::statusTip(uint8_t status)
{
    // Only failures get a tip: Failed points at memory, and each cannot-open cause explains
    // itself. Every other status returns empty, which clears the tooltip.
    switch (status) {
    case JobStatus::Failed:
        return memoryHint();
    case JobStatus::CannotOpen:
        return tr("The file is not there any more: it was moved, renamed or deleted.");
    case JobStatus::NotPdf:
        return tr("This file is not a PDF document, whatever its name says.");
    case JobStatus::EmptyFile:
        return tr("The file is empty (0 bytes): there is nothing to convert.");
    case JobStatus::Damaged:
        return tr("The PDF file is damaged and cannot be read, not even in part.");
    case JobStatus::WrongPassword:
        return tr("The password does not open this PDF file.");
    case JobStatus::Unreadable:
        return tr("You are not allowed to read this file.");
    case JobStatus::OpenFailed:
        return tr("The file cannot be opened.");
    default:
        return {};
    }
}

QString JobListText::selectionRejected(PageSelection::Verdict verdict, const QString& text)
{
    // A malformed text is quoted back with an example of the form; every other verdict gets the
    // out-of-range message.
    if (verdict == PageSelection::Verdict::NotSelection)
        return tr("\"%1\" is not a page selection. Type page numbers and ranges separated by "
                  "commas, for example 1,3,5-7.")
            .arg(text);
    return tr("Selected page is out of range!");
}

} // namespace veldar
