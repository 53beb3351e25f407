// The update manifest as it comes from the server: XML, numbers, paths with macros.
#include "fuzz/FuzzScratch.h"
#include "updater/core/ManifestMacros.h"
#include "updater/core/UpdateManifest.h"

#include <cstdint>

using namespace veldar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzScratch scratch;
    static const ManifestMacros macros(scratch.path(QStringLiteral("app")));
    UpdateManifest manifest;
    if (manifest.parse(QByteArray(reinterpret_cast<const char*>(data), int(size)), macros)) {
        (void)manifest.downloadSizeMB();
        (void)manifest.releaseNotesFor(QStringLiteral("en"));
    }
    return 0;
}
