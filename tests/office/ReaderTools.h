#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace veldar::test {

// The readers people open our Office documents with, run as separate processes.

struct ToolResult
{
    bool ran = false; ///< started and finished in time
    int exitCode = -1;
    QString output; ///< standard output and error, merged
};

/// Runs `program` and waits (at most five minutes).
ToolResult runTool(const QString& program, const QStringList& args);

/// The interpreter that sees Debian's python-docx; empty when there is none.
QString systemPython();
/// Whether the system interpreter can import `module`.
bool havePythonModule(const QString& module);
/// Whether python-docx can be used.
bool havePythonDocx();
/// Opens `docx` with python-docx and prints its paragraphs, then its table rows.
ToolResult readWithPythonDocx(const QString& docx);

/// Opens `xlsx` with openpyxl and prints, per sheet, "sheet NAME", its merged ranges, then
/// one line per cell with a value: reference, Python type name, number format, value.
ToolResult readWithOpenpyxl(const QString& xlsx);

/// LibreOffice's program, empty when it is not installed.
QString libreOffice();
/// Converts `files` to PDF in `folder` with LibreOffice, with a profile of its own under
/// `folder` (a running LibreOffice of the user must not be disturbed).
ToolResult convertToPdf(const QStringList& files, const std::string& folder);
/// The text and the page count of a PDF, through mutool; -1 pages when it cannot be read.
int pdfPageCount(const std::string& pdf);
QString pdfText(const std::string& pdf);

/// Copies the files of `folder` to the folder that VELDAR_INTEROP_KEEP names, when it names
/// one, so that the documents can be looked at after the test.
void keepForALook(const std::string& folder);

} // namespace veldar::test
