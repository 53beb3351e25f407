#include "platform/PackageOwnership.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace veldar {

namespace {

constexpr int kQueryMs = 10000;

bool listedByDpkg(const QString& query, const QString& path)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // The "--" keeps a path that starts with "-" a path.
    process.start(query, {QStringLiteral("-S"), QStringLiteral("--"), path});
    if (!process.waitForFinished(kQueryMs)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
           !process.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

bool ownedByPackageManager(const QString& path)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("dpkg-query"));
    if (query.isEmpty() || path.isEmpty()) return false;
    // The records hold the paths the package named: "/lib/x" on a system where /lib is a
    // link into /usr is listed under either name, so both are asked.
    const QString given = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString resolved = QFileInfo(given).canonicalFilePath();
    if (listedByDpkg(query, given)) return true;
    return !resolved.isEmpty() && resolved != given && listedByDpkg(query, resolved);
}

} // namespace veldar
