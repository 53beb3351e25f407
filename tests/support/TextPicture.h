#pragma once

#include <QImage>
#include <QString>

#include <string>

namespace veldar::test {

/// A white picture of `width` × `height` pixels with `text` in large black letters, one line
/// per "\n", for recognition tests. Starts the offscreen GUI application that fonts need.
QImage textPicture(const QString& text, int width, int height);

/// The picture's pixels as RGB bytes, rows top down (for PdfBuilder::image).
std::string rgbBytes(const QImage& picture);

/// The Tesseract language data folder the built programs use.
QString tessdataFolder();

} // namespace veldar::test
