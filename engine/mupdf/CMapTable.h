#pragma once

#include <QString>

#include <string>
#include <vector>

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

namespace veldar {

/// One entry that a character-map plug-in hands over: the name a PDF uses for the map and
/// the map itself in MuPDF's own layout. The plug-in keeps the memory for the process's life.
struct CMapPluginEntry
{
    const char* name;
    pdf_cmap* cmap;
};

/// The entry point every plug-in exports: fills `count` and returns an array of entries.
using LoadFontsFunction = CMapPluginEntry* (*)(int* count);

/// The process-wide table of character maps added at run time. MuPDF's look-up of a named
/// character map searches it first (exact name, first match), then its built-in maps.
/// Filled once at start-up, before any document is opened; read-only afterwards.
class CMapTable
{
public:
    static constexpr int kCapacity = 1024;

    static CMapTable& instance();

    /// Loads every "cmap_*" plug-in library in `folder` and appends its maps (up to
    /// kCapacity entries in all). Libraries that fail to load or lack `loadFonts` are skipped.
    /// Returns the number of entries added.
    int loadPlugins(const QString& folder);

    /// Appends one entry; false when the table is full.
    bool add(const char* name, pdf_cmap* cmap);

    /// The first map named `name`, or null.
    pdf_cmap* find(const char* name) const;
    int size() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry
    {
        std::string name;
        pdf_cmap* cmap;
    };
    std::vector<Entry> entries_;
};

/// Loads the plug-ins from "<application folder>/cmap/".
int LoadCMapPlugins(const QString& applicationFolder);

} // namespace veldar
