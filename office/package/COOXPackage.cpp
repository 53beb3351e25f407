/*
 * Stages package parts either in QBuffer memory streams or as files in a temporary folder, then
 * packs them with QuaZip into a ZIP archive in the order they were added. AddPart returns an open
 * stream for the caller to write into. AddFilePart and AddDataPart register content that already
 * exists. BuildZip reopens each buffer for reading or opens each staged file, copies it in chunks
 * into a deflated or stored entry, and then drops the stream. Staged files are deleted once
 * packed, and removeStagedFiles deletes any that remain after a failure or on destruction.
 */
#include "office/package/COOXPackage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>
#include <zlib.h>

#include <array>

namespace veldar {

namespace {

constexpr int kInitialMemoryPart = 256; // bytes
constexpr qint64 kCopyChunk = 64 * 1024;

// Returns the text after the last slash, or the whole name when there is no slash. For example,
// "word/media/fImage1.png" gives "fImage1.png".
QString lastComponent(const std::string& name)
{
    const auto slash = name.rfind('/');
    return QString::fromStdString(slash == std::string::npos ? name : name.substr(slash + 1));
}

bool writeEntry(QuaZip& zip, const CBrXmlPartName& part, QIODevice& source)
{
    QuaZipFile entry(&zip);
    QuaZipNewInfo info(QString::fromStdString(part.name));
    // Without permissions the entries of a package unpacked by hand can be read by no one.
    info.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // The entry is stored when the caller asked for it or when the name ends in an archive
    // extension. Stored entries are opened with method 0; all others use deflate at zlib's default
    // level.
    const bool stored = part.stored || storedByName(part.name);
    if (!entry.open(QIODevice::WriteOnly, info, nullptr, 0, stored ? 0 : Z_DEFLATED,
                    Z_DEFAULT_COMPRESSION))
        return false;
    QByteArray chunk;
    // Copies 64 KiB at a time until read returns an empty array. A short write fails the entry at
    // once.
    while (!(chunk = source.read(kCopyChunk)).isEmpty())
        if (entry.write(chunk) != chunk.size()) return false;
    entry.close();
    // Closing the entry flushes it, so the error code is only meaningful after close.
    return entry.getZipError() == ZIP_OK;
}

bool addMemoryPart(QuaZip& zip, CBrXmlPartName& part)
{
    // Only in-memory parts reach here, and both AddPart and AddDataPart give those a QBuffer, so
    // the cast holds. Closing and reopening read-only rewinds a buffer that was written to. The
    // stream is dropped afterwards to release its bytes.
    auto* buffer = static_cast<QBuffer*>(part.stream.get());
    buffer->close();
    buffer->open(QIODevice::ReadOnly);
    const bool ok = writeEntry(zip, part, *buffer);
    part.stream.reset();
    return ok;
}

bool addFilePart(QuaZip& zip, CBrXmlPartName& part)
{
    // A part made by AddPart still has its write stream open, and closing it flushes the file
    // before it is read back. Parts from AddFilePart have no stream.
    if (part.stream) {
        part.stream->close();
        part.stream.reset();
    }
    QFile file(part.tempPath);
    // A staged file that no longer exists is skipped and counts as success.
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) return false;
    const bool ok = writeEntry(zip, part, file);
    file.close();
    // The file is removed whether or not its entry was written.
    QFile::remove(part.tempPath);
    return ok;
}

} // namespace

bool storedByName(const std::string& name)
{
    // The extension is compared case-sensitively against the end of the name, so "A.ZIP" is
    // deflated.
    static constexpr std::array<std::string_view, 5> kPacked = {".zip", ".zoo", ".arc", ".lzh",
                                                                ".arj"};
    for (std::string_view ext : kPacked)
        if (name.size() >= ext.size() &&
            name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            return true;
    return false;
}

COOXPackage::COOXPackage(QString tempFolder) : tempFolder_(std::move(tempFolder))
{
    // The scratch folder may have been cleaned since the engine created it.
    QDir().mkpath(tempFolder_);
}

COOXPackage::~COOXPackage()
{
    removeStagedFiles();
}

QIODevice* COOXPackage::AddPart(const std::string& name, bool inMemory, bool stored)
{
    auto part = std::make_unique<CBrXmlPartName>();
    part->inMemory = inMemory;
    part->name = name;
    part->stored = stored;
    if (inMemory) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->buffer().reserve(kInitialMemoryPart);
        buffer->open(QIODevice::WriteOnly);
        part->stream = std::move(buffer);
    } else {
        // Only the last path component names the staged file, and it is appended directly to the
        // folder. Parts on disk must therefore differ in that component, and tempFolder_ must end
        // with a separator.
        part->tempPath = tempFolder_ + lastComponent(name);
        auto file = std::make_unique<QFile>(part->tempPath);
        // On failure the part is not recorded, so BuildZip never sees it.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) return nullptr;
        part->stream = std::move(file);
    }
    QIODevice* stream = part->stream.get();
    parts_.push_back(std::move(part));
    return stream;
}

void COOXPackage::AddFilePart(const std::string& name, const QString& path)
{
    auto part = std::make_unique<CBrXmlPartName>();
    part->name = name;
    part->tempPath = path;
    parts_.push_back(std::move(part));
}

void COOXPackage::AddDataPart(const std::string& name, const QByteArray& bytes)
{
    auto part = std::make_unique<CBrXmlPartName>();
    part->inMemory = true;
    part->name = name;
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    part->stream = std::move(buffer);
    parts_.push_back(std::move(part));
}

bool COOXPackage::BuildZip(QIODevice& device)
{
    QuaZip zip(&device);
    // After the first failed step the loop stops, and the parts not yet packed are cleaned up by
    // removeStagedFiles below.
    bool ok = zip.open(QuaZip::mdCreate);
    for (auto& part : parts_) {
        if (!ok) break;
        ok = part->inMemory ? addMemoryPart(zip, *part) : addFilePart(zip, *part);
    }
    // The zip is closed even after a failure so that the device is released. Closing writes the
    // central directory, and any error from that is folded into the result.
    if (zip.isOpen()) zip.close();
    ok = ok && zip.getZipError() == ZIP_OK;
    if (!ok) removeStagedFiles();
    return ok;
}

void COOXPackage::removeStagedFiles()
{
    for (auto& part : parts_) {
        part->stream.reset();
        if (!part->tempPath.isEmpty()) QFile::remove(part->tempPath);
    }
}

} // namespace veldar
