#include "engine/mupdf/CMapTable.h"

#include <QDir>
#include <QLibrary>

namespace veldar {

namespace {

// Plug-in maps are static data owned by their library: MuPDF must never free them.
void releasePluginCMap(fz_context*, fz_storable*) {}

bool isPluginFileName(const QString& fileName)
{
    const QStringList parts = fileName.split('_', Qt::SkipEmptyParts);
    return parts.size() >= 2 && parts.first() == QLatin1String("cmap");
}

} // namespace

CMapTable& CMapTable::instance()
{
    static CMapTable table;
    return table;
}

bool CMapTable::add(const char* name, pdf_cmap* cmap)
{
    if (!name || !cmap || size() >= kCapacity) return false;
    cmap->storable.drop = releasePluginCMap;
    cmap->storable.refs = -1; // a negative count makes keep and drop leave it alone
    entries_.push_back({name, cmap});
    return true;
}

pdf_cmap* CMapTable::find(const char* name) const
{
    if (!name) return nullptr;
    for (const Entry& e : entries_)
        if (e.name == name) return e.cmap;
    return nullptr;
}

int CMapTable::loadPlugins(const QString& folder)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Name);
    int added = 0;
    for (const QString& file : files) {
        if (!isPluginFileName(file)) continue;
        // The library stays loaded for the process's life: its maps live inside it.
        auto* library = new QLibrary(dir.filePath(file));
        auto loadFonts = reinterpret_cast<LoadFontsFunction>(library->resolve("loadFonts"));
        if (!loadFonts) {
            delete library;
            continue;
        }
        int count = 0;
        CMapPluginEntry* list = loadFonts(&count);
        for (int i = 0; list && i < count; ++i)
            if (add(list[i].name, list[i].cmap)) ++added;
    }
    return added;
}

int LoadCMapPlugins(const QString& applicationFolder)
{
    return CMapTable::instance().loadPlugins(applicationFolder + QStringLiteral("/cmap/"));
}

} // namespace veldar

// MuPDF looks named character maps up through pdf_load_system_cmap; the link step routes
// its calls here (--wrap), so plug-in maps take precedence over the built-in ones.
extern "C" pdf_cmap* __real_pdf_load_system_cmap(fz_context* ctx, const char* name);

extern "C" pdf_cmap* __wrap_pdf_load_system_cmap(fz_context* ctx, const char* name)
{
    pdf_cmap* cmap = veldar::CMapTable::instance().find(name);
    if (!cmap) return __real_pdf_load_system_cmap(ctx, name);
    // A plug-in map that builds on another one ("usecmap") is joined to it on first use, as
    // MuPDF does for its own maps.
    if (cmap->usecmap_name[0] && !cmap->usecmap) {
        pdf_cmap* base = __wrap_pdf_load_system_cmap(ctx, cmap->usecmap_name);
        pdf_set_usecmap(ctx, cmap, base);
        pdf_drop_cmap(ctx, base);
    }
    return pdf_keep_cmap(ctx, cmap);
}
