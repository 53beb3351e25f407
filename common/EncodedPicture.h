#pragma once

#include <QByteArray>
#include <QString>

namespace veldar {

/// A picture held in memory as the file it would be: from the page extraction through the
/// page assembly and recognition to the writers, which store these bytes as they are.
/// QByteArray shares its data, so handing a picture on copies no pixels.
struct EncodedPicture
{
    QByteArray bytes;          ///< the whole encoded file
    QByteArray format;         ///< the encoders' name of its kind: "jpg", "png" …
    QString name;              ///< what outputs that name their pictures call it ("bg00100002.jpg")
    int width = 0, height = 0; ///< pixels
    int dpi = 0;               ///< the resolution it was rendered at

    bool empty() const { return bytes.isEmpty(); }
};

} // namespace veldar
