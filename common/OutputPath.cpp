/*
 * Splits an output location into a base folder and a path below it, and joins the two back into
 * one native path.
 */
#include "common/OutputPath.h"

#include <QDir>
#include <QFileInfo>

namespace veldar {

OutputPath::OutputPath(const QString& filePath)
{
    // For "/srv/out/report.txt" the base becomes "/srv/out" and the relative part "report.txt";
    // separators are normalised and the path cleaned before the split.
    const QFileInfo info(QDir::cleanPath(QDir::fromNativeSeparators(filePath)));
    base = info.path();
    relative = info.fileName();
}

OutputPath::OutputPath(QString baseFolder, QString relativePath)
    : base(std::move(baseFolder)), relative(QDir::fromNativeSeparators(relativePath))
{
}

OutputPath OutputPath::child(const QString& name) const
{
    // An empty relative part means this path is the base itself, so the child is the name alone.
    return OutputPath(base, relative.isEmpty() ? name : relative + QLatin1Char('/') + name);
}

QString OutputPath::filePath() const
{
    return QDir::toNativeSeparators(QDir(base).filePath(relative));
}

QString OutputPath::fileName() const
{
    return QFileInfo(relative).fileName();
}

} // namespace veldar
