#pragma once

#include "common/EncodedPicture.h"

#include <QFile>
#include <QFileInfo>

#include <string>

namespace veldar::test {

/// The picture file at `path` as the pipeline carries it: its bytes, the kind its suffix
/// names and its file name. Empty bytes when the file cannot be read.
inline EncodedPicture pictureFile(const std::string& path)
{
    const QString file = QString::fromStdString(path);
    EncodedPicture picture;
    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) picture.bytes = in.readAll();
    picture.format = QFileInfo(file).suffix().toLower().toLatin1();
    picture.name = QFileInfo(file).fileName();
    return picture;
}

/// The same, the file removed: tests that stage pictures in the scratch folder check that
/// nothing is left there.
inline EncodedPicture takePictureFile(const std::string& path)
{
    EncodedPicture picture = pictureFile(path);
    QFile::remove(QString::fromStdString(path));
    return picture;
}

} // namespace veldar::test
