#include "ocr/ImageEnlarger.h"

#include "ocr/OcrObserver.h"

#include <algorithm>
#include <vector>

namespace veldar {

namespace {

// Rows between two looks at the cancel flag and the progress.
constexpr int kRowsPerReport = 64;

// Row `y` of the doubled image, before smoothing: each source pixel twice.
void doubledRow(const QImage& grey, int y, std::vector<int>& row)
{
    const uchar* src = grey.constScanLine(y / 2);
    for (size_t x = 0; x < row.size(); ++x)
        row[x] = src[x / 2];
}

} // namespace

QImage ImageEnlarger::enlarge(const QImage& image) const
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const int w = grey.width() * 2, h = grey.height() * 2;
    QImage out(w, h, QImage::Format_Grayscale8);
    if (grey.isNull() || out.isNull()) return {};
    if (observer_) observer_->progress(kStartShare);

    // Three doubled rows slide down the image: above, this one, below (clamped at the edges).
    std::vector<int> above(w), here(w), below(w);
    doubledRow(grey, 0, here);
    above = here;
    for (int y = 0; y < h; ++y) {
        if (y % kRowsPerReport == 0 && observer_) {
            if (observer_->cancelled()) return {};
            observer_->progress(kStartShare + kWorkShare * float(y) / float(h));
        }
        doubledRow(grey, std::min(y + 1, h - 1), below);
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int left = here[std::max(x - 1, 0)], right = here[std::min(x + 1, w - 1)];
            dst[x] = static_cast<uchar>((here[x] + left + right + above[x] + below[x] + 2) / 5);
        }
        std::swap(above, here);
        std::swap(here, below);
    }
    if (observer_) observer_->progress(kStartShare + kWorkShare);
    return out;
}

} // namespace veldar
