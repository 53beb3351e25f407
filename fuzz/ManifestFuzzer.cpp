// The update manifest as it comes from the server: XML, numbers, paths with macros, and its
// size bound. scripts/fuzz.sh lets inputs grow past the bound, under a memory limit that a
// manifest kept to the bound stays far below.
#include "fuzz/FuzzScratch.h"
#include "updater/core/ManifestMacros.h"
#include "updater/core/UpdateManifest.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>

using namespace veldar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzScratch scratch;
    static const ManifestMacros macros(scratch.path(QStringLiteral("app")));
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    UpdateManifest manifest;
    const bool parsed = manifest.parse(bytes, macros);
    if (parsed && bytes.size() > UpdateManifest::kMaxBytes) std::abort();
    if (parsed) {
        (void)manifest.downloadSizeMB();
        (void)manifest.releaseNotesFor(QStringLiteral("en"));
    }
    // The file the updater reads is held to the same bound.
    UpdateManifest fromFile;
    const QString path = scratch.write(data, size, QStringLiteral("updateInfo.xml"));
    if (fromFile.load(path, macros) != parsed) std::abort();
    QFile::remove(path);
    return 0;
}
