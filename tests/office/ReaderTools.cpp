/*
 * Runs the outside readers of the interop tests as child processes and turns what each prints into
 * a ToolResult. Every helper builds a program and argument list and hands it to runTool, so all
 * share one merged output stream and one time limit. The Python helpers go through systemPython,
 * the PDF helpers parse mutool's text, and convertToPdf gives LibreOffice a profile inside the
 * working folder. keepForALook copies that folder only when an environment variable names a
 * target.
 */
#include "tests/office/ReaderTools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace veldar::test {

namespace {

// Five minutes, applied only to waiting for the end; waitForStarted keeps its own default.
constexpr int kToolTimeoutMs = 300000;

} // namespace

ToolResult runTool(const QString& program, const QStringList& args)
{
    ToolResult result;
    QProcess process;
    // Merged so that a failing assertion can print the tool's error text together with its output.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    // A program that does not start or does not end in time yields ran false, exitCode -1 and
    // empty output.
    if (!process.waitForStarted() || !process.waitForFinished(kToolTimeoutMs)) return result;
    result.ran = true;
    // A crash reports -1 instead of its exit code, so it can never pass as the success value 0.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// Debian's python-docx is installed for the system interpreter, not for one earlier on PATH.
QString systemPython()
{
    // Falls back to the first python3 on PATH; findExecutable returns an empty string when there
    // is none.
    return QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3")
                                             : QStandardPaths::findExecutable("python3");
}

bool havePythonDocx()
{
    const QString python = systemPython();
    // The empty check keeps an empty program name from being run; only a successful import gives
    // exit code 0.
    return !python.isEmpty() && runTool(python, {"-c", "import docx"}).exitCode == 0;
}

ToolResult readWithPythonDocx(const QString& docx)
{
    // Arguments after the -c script arrive as sys.argv[1], so the file path is passed last; the
    // first printed line holds the paragraph and table counts.
    return runTool(systemPython(), {"-c",
                                    "import sys, docx\n"
                                    "d = docx.Document(sys.argv[1])\n"
                                    "print(len(d.paragraphs), len(d.tables))\n"
                                    "print('\\n'.join(p.text for p in d.paragraphs))\n"
                                    "for t in d.tables:\n"
                                    "  for row in t.rows:\n"
                                    "    print(' | '.join(c.text for c in row.cells))\n",
                                    docx});
}

QString libreOffice()
{
    return QStandardPaths::findExecutable("soffice");
}

ToolResult convertToPdf(const QStringList& files, const std::string& folder)
{
    // The profile under `folder` keeps the user's own profile untouched; with --outdir each PDF
    // takes its input's base name, as in "prices.pdf".
    QStringList args{"-env:UserInstallation=file://" + QString::fromStdString(folder) +
                         "/lo-profile",
                     "--headless",
                     "--norestore",
                     "--nolockcheck",
                     "--convert-to",
                     "pdf",
                     "--outdir",
                     QString::fromStdString(folder)};
    // All files are converted in one LibreOffice run.
    return runTool(libreOffice(), args + files);
}

int pdfPageCount(const std::string& pdf)
{
    const ToolResult info = runTool("mutool", {"info", QString::fromStdString(pdf)});
    // Takes the digits after "Pages: "; a missing mutool or an unmatched output gives -1.
    const QRegularExpressionMatch m = QRegularExpression("Pages: (\\d+)").match(info.output);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfText(const std::string& pdf)
{
    // "-o -" sends the text to standard output, which becomes the returned string.
    return runTool("mutool", {"draw", "-F", "txt", "-o", "-", QString::fromStdString(pdf)}).output;
}

void keepForALook(const std::string& folder)
{
    const QByteArray keep = qgetenv("VELDAR_INTEROP_KEEP");
    // An unset or empty variable copies nothing.
    if (keep.isEmpty()) return;
    const QString target = QString::fromLocal8Bit(keep);
    QDir().mkpath(target);
    const QDir source(QString::fromStdString(folder));
    // QDir::Files skips the lo-profile subfolder; QFile::copy does not overwrite a file already in
    // the target.
    for (const QString& f : source.entryList(QDir::Files))
        QFile::copy(source.filePath(f), target + "/" + f);
}

} // namespace veldar::test
