#pragma once

#include "common/CRect.h"

#include <QByteArray>
#include <QString>

#include <string>

namespace veldar {

/// Image type codes of `COOXImage::kind`.
enum COOXImageKind : int
{
    ImageJpeg = 1,
    ImageGif = 2,
    ImagePng = 3,
    ImageBmp = 4,
    ImageTiff = 9,
    ImageWmf = 10,
    ImageEmf = 11,
    ImagePict = 21,
};

/// One picture embedded in a document: the encoded file and where it is referred from.
struct COOXImage
{
    QByteArray bytes;      ///< the encoded image file
    int kind = ImageJpeg;  ///< COOXImageKind
    int number = 0;        ///< 1-based position in its document, set when a writer registers it
    QString sourceName;    ///< name as supplied
    std::string relId;     ///< "rId%d" in the owning part
    std::string ownerPart; ///< "word/document.xml" …
    CRect rect;
    int width = 0, height = 0; ///< pixels of `bytes`
    int dpiX = 96, dpiY = 96;  ///< resolution of the source file
};

} // namespace veldar
