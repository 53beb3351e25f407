#pragma once

#include <QImage>

namespace veldar {

class OcrObserver;

/// Gives recognition an image twice as wide and high as the one it is handed, smoothed so
/// that the doubled pixels do not make stairs of the letters' edges.
class ImageEnlarger
{
public:
    /// Progress shares of the current span: reached on start, and added over the work.
    static constexpr float kStartShare = 0.05f;
    static constexpr float kWorkShare = 0.20f;
    /// How many times wider and higher the enlarged image is.
    static constexpr float kFactor = 2;

    /// `observer` may be null.
    explicit ImageEnlarger(OcrObserver* observer) : observer_(observer) {}

    /// The doubled and smoothed image in 8-bit grey (recognition reads grey either way):
    /// every pixel of the doubled image averaged with its direct horizontal and vertical
    /// neighbours. A null image when the user stops the job.
    QImage enlarge(const QImage& image) const;

private:
    OcrObserver* observer_;
};

} // namespace veldar
