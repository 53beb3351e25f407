// Unpacking an update zip: the archive reader, the refusal of entries that leave the folder,
// the bound on each file's size, the files' rights. Every entry is declared at the size its
// header gives, so that a header that lies about its data reaches the bound. Every run unpacks
// into an empty folder and checks that nothing came out anywhere else, or larger than declared.
#include "fuzz/FuzzScratch.h"
#include "updater/core/ZipUnpacker.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <quazip/quazip.h>
#include <quazip/quazipfileinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace veldar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzScratch scratch;
    const QString zip = scratch.write(data, size, QStringLiteral("in.zip"));
    QDir folder(scratch.path(QStringLiteral("out")));
    folder.removeRecursively();
    ZipUnpacker::Contents declared;
    qint64 largest = 0;
    {
        QuaZip archive(zip);
        if (archive.open(QuaZip::mdUnzip)) {
            QuaZipFileInfo64 info;
            for (bool more = archive.goToFirstFile(); more; more = archive.goToNextFile())
                if (archive.getCurrentFileInfo(&info)) {
                    declared.insert(QString(info.name).replace(QLatin1Char('\\'), QLatin1Char('/')),
                                    qint64(info.uncompressedSize));
                    largest = std::max<qint64>(largest, qint64(info.uncompressedSize));
                }
        }
    }
    ZipUnpacker().unpack(zip, folder.path(), declared);
    for (QDirIterator it(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();) {
        it.next();
        if (it.fileInfo().size() > largest) std::abort();
    }
    folder.removeRecursively();
    // Only the input may be left beside the unpacking folder.
    if (QDir(scratch.path(QString()))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) !=
        QStringList{QStringLiteral("in.zip")})
        std::abort();
    return 0;
}
