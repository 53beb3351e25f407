#include "office/package/MediaStore.h"

#include "layoutmodel/COOXImage.h"
#include "office/package/COOXPackage.h"
#include "office/package/CXmlRelItemArray.h"
#include "office/package/MediaFiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace veldar {

MediaStore::MediaStore(QString folder) : folder_(std::move(folder)) {}

MediaStore::~MediaStore()
{
    for (const QString& path : files_)
        QFile::remove(path);
}

QString MediaStore::stage(COOXImage& image)
{
    const QString path = newMediaFilePath(folder_, image.kind);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    files_.push_back(path);
    if (file.write(image.bytes) != image.bytes.size()) return {};
    kinds_.push_back(image.kind);
    image.number = static_cast<int>(kinds_.size());
    return QFileInfo(path).fileName();
}

bool MediaStore::stageFor(COOXImage& image, CXmlRelItemArray& rels, const std::string& ownerPart,
                          const std::string& mediaFolder)
{
    const QString name = stage(image);
    if (name.isEmpty()) return false;
    image.ownerPart = ownerPart;
    image.relId = rels.Add(RelImage, mediaFolder + name.toStdString());
    return true;
}

void MediaStore::addParts(COOXPackage& package, const std::string& mediaFolder) const
{
    for (const QString& path : files_)
        package.AddFilePart(mediaFolder + QFileInfo(path).fileName().toStdString(), path);
}

CContentTypes MediaStore::contentTypes() const
{
    CContentTypes types;
    static constexpr std::pair<int, const char*> kImageTypes[] = {
        {ImageJpeg, "image/jpeg"}, {ImagePng, "image/png"},   {ImageGif, "image/gif"},
        {ImageWmf, "image/x-wmf"}, {ImageEmf, "image/x-emf"}, {ImageTiff, "image/tiff"},
        {ImagePict, "image/pict"},
    };
    for (const auto& [kind, type] : kImageTypes)
        if (std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end())
            types.AddDefault(mediaExtension(kind).toStdString(), type);
    types.AddDefault("rels", "application/vnd.openxmlformats-package.relationships+xml");
    types.AddDefault("xml", "application/xml");
    types.AddOverride("docProps/app.xml",
                      std::string(kOfficeContentType) + "extended-properties+xml");
    types.AddOverride("docProps/core.xml",
                      "application/vnd.openxmlformats-package.core-properties+xml");
    return types;
}

} // namespace veldar
