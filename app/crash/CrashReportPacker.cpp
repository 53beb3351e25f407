/*
 * Turns a report folder into one zip. pack() first writes the state, the description and the
 * identification as text files. It then writes each existing file of entryNames(), in that order,
 * into a ".part" archive. Only when the archive closes without error does it take the zip's name.
 * Warnings are gathered per call into warnings_ and also logged.
 */
#include "app/crash/CrashReportPacker.h"

#include "common/BuildInfo.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSysInfo>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace veldar {

namespace {

// Messages show paths with the platform's separators.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QStringList CrashReportPacker::entryNames()
{
    return {QLatin1String(CrashReportFolder::kUserInfoFile),
            QLatin1String(CrashReportFolder::kStateFile),
            QLatin1String(CrashReportFolder::kUserDescFile),
            QLatin1String(CrashReportFolder::kLogFile),
            QLatin1String(CrashReportFolder::kDumpFile)};
}

// One "Key: value" line each for product, version, build and system, where the system is the OS
// name followed by the CPU architecture in parentheses.
QString CrashReportPacker::programIdentification()
{
    return QStringLiteral("Product: %1\nVersion: %2\nBuild: %3\nSystem: %4 (%5)\n")
        .arg(QLatin1String(BuildInfo::kProductTitle), BuildInfo::versionText(),
             QLatin1String(BuildInfo::kBuildIdentifier), QSysInfo::prettyProductName(),
             QSysInfo::currentCpuArchitecture());
}

void CrashReportPacker::warn(const QString& text)
{
    warnings_ << text;
    qWarning("%s", qPrintable(text));
}

void CrashReportPacker::writeText(const char* name, const QString& text)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
    // therefore leaves any older file as it was.
    QSaveFile file(folder_.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) {
        warn(QStringLiteral("Couldn't open %1").arg(native(file.fileName())));
        return;
    }
    file.write(text.toUtf8());
    if (!file.commit()) warn(QStringLiteral("Couldn't open %1").arg(native(file.fileName())));
}

bool CrashReportPacker::pack(const CrashReportTexts& texts)
{
    // warnings() reflects only the latest call.
    warnings_.clear();
    // Fails for a folder whose path stayed empty.
    if (!folder_.ensureExists()) {
        warn(QStringLiteral("Couldn't open %1").arg(native(folder_.path())));
        return false;
    }
    // These three files must exist before zipping, because they are among the entries read below.
    writeText(CrashReportFolder::kStateFile, texts.programState);
    writeText(CrashReportFolder::kUserDescFile, texts.userDescription);
    writeText(CrashReportFolder::kUserInfoFile, texts.userInfo);

    const QString zipPath = folder_.zipPath();
    // Building under another name keeps the previous zip whole until the new one is done. A stale
    // ".part" from an earlier run is removed first.
    const QString partial = zipPath + QStringLiteral(".part");
    QFile::remove(partial);
    QuaZip zip(partial);
    if (!zip.open(QuaZip::mdCreate)) {
        warn(QStringLiteral("Couldn't open %1").arg(native(zipPath)));
        return false;
    }
    for (const QString& name : entryNames()) {
        const QString source = folder_.path() + name;
        // A file that is not there, such as a missing log or dump, is skipped without a warning.
        if (!QFile::exists(source)) continue;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) {
            warn(QStringLiteral("Couldn't open %1").arg(native(source)));
            continue;
        }
        const QByteArray bytes = in.readAll();
        // readAll() returns the bytes read so far, so only error() tells whether reading failed.
        if (in.error() != QFileDevice::NoError) {
            warn(QStringLiteral("Couldn't read %1").arg(native(source)));
            continue;
        }
        QuaZipFile entry(&zip);
        // The entry is named by the bare file name, so the archive holds no folders. A short write
        // counts as a failure.
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name, source)) ||
            entry.write(bytes) != bytes.size()) {
            warn(QStringLiteral("Couldn't open %1 in %2").arg(name, native(zipPath)));
            continue;
        }
        entry.close();
    }
    zip.close();
    // Zip errors, including those from writing the archive's directory on close, show up only
    // here.
    if (zip.getZipError() != 0) {
        QFile::remove(partial);
        warn(QStringLiteral("Couldn't open %1").arg(native(zipPath)));
        return false;
    }
    // QFile::rename does not overwrite an existing file, so the old zip is removed first. The
    // rename's result is pack()'s result.
    QFile::remove(zipPath);
    return QFile::rename(partial, zipPath);
}

} // namespace veldar
