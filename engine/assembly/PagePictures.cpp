#include "engine/assembly/PagePictures.h"

#include "engine/assembly/PageBuilder.h"
#include "engine/encoders/ImageEncoders.h"
#include "engine/layout/LayoutGeometry.h"

#include <QFile>

#include <algorithm>

namespace veldar {

namespace {

// Removes a file the builder did not consume, whatever way the scope is left.
class FileGuard
{
public:
    explicit FileGuard(const QString& path) : path_(path) {}
    ~FileGuard()
    {
        if (!path_.isEmpty() && QFile::exists(path_)) QFile::remove(path_);
    }
    FileGuard(const FileGuard&) = delete;
    FileGuard& operator=(const FileGuard&) = delete;

private:
    QString path_;
};

} // namespace

void AddPageBackground(PageBuilder& builder, fz_context* ctx, fz_pixmap* raster,
                       const PixelRect& pageBox, float resolution, const QString& path)
{
    if (!raster) return;
    const FileGuard guard(path);
    WriteJpeg(ctx, raster, path);
    builder.AddImage({0, 0, pageBox.width(), pageBox.height()}, resolution, path, 1);
}

bool isBehindText(const PictureRegion& picture, const std::vector<TextLine>& pageLines)
{
    if (picture.textLines && !picture.textLines->empty()) return false;
    return std::any_of(pageLines.begin(), pageLines.end(), [&](const TextLine& line) {
        return intersectsRect(picture.rect, line.rect);
    });
}

void AddPictures(PageBuilder& builder, const std::vector<PictureRegion>& pictures,
                 const std::vector<TextLine>& pageLines, float resolution)
{
    for (const PictureRegion& picture : pictures) {
        if (picture.filePath.isEmpty()) continue;
        const FileGuard guard(picture.filePath);
        builder.AddImage(picture.rect, resolution, picture.filePath,
                         isBehindText(picture, pageLines) ? 1 : 0);
    }
}

void RemovePictureFiles(const std::vector<PictureRegion>& pictures)
{
    for (const PictureRegion& picture : pictures)
        if (!picture.filePath.isEmpty()) QFile::remove(picture.filePath);
}

} // namespace veldar
