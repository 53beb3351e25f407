// Unpacking an update zip: the archive reader, the refusal of entries that leave the folder,
// the files' rights. Every run unpacks into an empty folder and checks that nothing came out
// anywhere else.
#include "fuzz/FuzzScratch.h"
#include "updater/core/ZipUnpacker.h"

#include <QDir>

#include <cstdint>
#include <cstdlib>

using namespace veldar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzScratch scratch;
    const QString zip = scratch.write(data, size, QStringLiteral("in.zip"));
    QDir folder(scratch.path(QStringLiteral("out")));
    folder.removeRecursively();
    ZipUnpacker().unpack(zip, folder.path());
    folder.removeRecursively();
    // Only the input may be left beside the unpacking folder.
    if (QDir(scratch.path(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) !=
        QStringList{QStringLiteral("in.zip")})
        std::abort();
    return 0;
}
