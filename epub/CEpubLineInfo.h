#pragma once

#include "epub/CEpubTable.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace veldar {

/// One element of a book page: a text line, a vertical spacer, an image or a table holder.
struct CEpubLineInfo
{
    uint8_t behindText = 0;            ///< images: 1 puts the image under the text
    int paragraph = -1;                ///< index into the paragraph heights; -1 for a table holder
    std::vector<std::u16string> texts; ///< run texts, in order
    std::vector<int> attrs;            ///< per run, index into the text attributes
    std::vector<float> offsets;        ///< per run, the horizontal gap before it, points
    QByteArray imageBytes;             ///< images: the encoded picture, the package entry
    int imageId = 0;                   ///< images: the book's number of the picture, from 1
    QString imageName;                 ///< images: the name inside the images folder
    std::unique_ptr<CEpubTable> table; ///< table holder only
    int left = 0, top = 0, right = 0, bottom = 0; ///< images: points

    bool isImage() const { return !imageName.isEmpty(); }

    void addRun(std::u16string text, int attr, float offset)
    {
        texts.push_back(std::move(text));
        attrs.push_back(attr);
        offsets.push_back(offset);
    }
};

} // namespace veldar
