/*
 * Replaces a file with std::rename, after converting both Qt paths to local 8-bit file names.
 */
#include "office/package/FileReplace.h"

#include <QFile>

#include <cstdio>

namespace veldar {

bool replaceFile(const QString& source, const QString& target)
{
    return std::rename(QFile::encodeName(source).constData(),
                       QFile::encodeName(target).constData()) == 0;
}

} // namespace veldar
