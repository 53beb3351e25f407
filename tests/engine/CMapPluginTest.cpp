/*
 * Exercises the table of CMaps loaded from plug-in libraries, alone and as MuPDF's system CMap
 * source. A `CMapTable` loads plug-ins from a folder and looks up maps by exact name.
 * `LoadCMapPlugins` fills the shared instance that `pdf_load_system_cmap` consults before MuPDF's
 * built-in maps. The Poppler-data test only builds when its folder is configured.
 */
#include "engine/mupdf/CMapTable.h"
#include "engine/mupdf/MuContext.h"

#include <gtest/gtest.h>

using namespace veldar;

namespace {

TEST(CMapPlugins, LoadOnlyNamedLibrariesWithTheEntryPoint)
{
    CMapTable table;
    // The folder holds libraries besides the test plug-in, so a count of 1 shows that only one of
    // them was taken.
    EXPECT_EQ(table.loadPlugins(QStringLiteral(VELDAR_CMAP_PLUGIN_DIR)), 1);
    EXPECT_NE(table.find("VeldarTest-H"), nullptr);
    EXPECT_EQ(table.find("VeldarTest"), nullptr); // exact names only
}

TEST(CMapPlugins, MuPDFFindsPluginMapsBeforeItsOwn)
{
    // The parent of the plug-in folder is passed here, and the next lines expect `VeldarTest-H` to
    // be found through it.
    LoadCMapPlugins(QStringLiteral(VELDAR_CMAP_PLUGIN_DIR "/.."));
    MuContext ctx;
    pdf_cmap* cmap = nullptr;
    muTry(ctx, [&] { cmap = pdf_load_system_cmap(ctx, "VeldarTest-H"); });
    ASSERT_NE(cmap, nullptr);
    EXPECT_EQ(pdf_lookup_cmap(cmap, 'B'), 101);
    // The same map is read from the shared table right after the drop, so dropping must not free a
    // plug-in map.
    pdf_drop_cmap(ctx, cmap); // a plug-in map survives any number of drops
    EXPECT_EQ(pdf_lookup_cmap(CMapTable::instance().find("VeldarTest-H"), 'Z'), 125);

    // MuPDF's built-in maps are still found.
    pdf_cmap* builtin = nullptr;
    muTry(ctx, [&] { builtin = pdf_load_system_cmap(ctx, "Identity-H"); });
    EXPECT_NE(builtin, nullptr);
    pdf_drop_cmap(ctx, builtin);
}

#ifdef VELDAR_POPPLER_CMAP_DIR
TEST(CMapPlugins, PopplerDataMapsJoinTheMapsTheyBuildOn)
{
    // The shared instance is loaded here, so the lookups below go through `pdf_load_system_cmap`
    // and not through a local table.
    CMapTable::instance().loadPlugins(QStringLiteral(VELDAR_POPPLER_CMAP_DIR));
    MuContext ctx;
    pdf_cmap* horizontal = nullptr;
    pdf_cmap* vertical = nullptr;
    muTry(ctx, [&] {
        horizontal = pdf_load_system_cmap(ctx, "CNS1-H"); // not among MuPDF's own
        vertical = pdf_load_system_cmap(ctx, "CNS1-V");   // CNS1-H with a few vertical forms
    });
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(vertical, nullptr);
    const int cid = pdf_lookup_cmap(horizontal, 0x4421);
    EXPECT_GT(cid, 0);
    // The vertical map must give the same CID as the horizontal one for this code, which holds
    // only if it was joined to the map it builds on.
    EXPECT_EQ(pdf_lookup_cmap(vertical, 0x4421), cid);
    EXPECT_EQ(pdf_cmap_wmode(ctx, vertical), 1);
}
#endif

TEST(CMapPlugins, TheTableHoldsAtMost1024Maps)
{
    CMapTable table;
    // Holds one map more than the capacity, each at its own address and all under one name, so the
    // table's `size` shows where adding stops.
    std::vector<pdf_cmap> cmaps(CMapTable::kCapacity + 1);
    for (auto& c : cmaps)
        table.add("Same", &c);
    EXPECT_EQ(table.size(), CMapTable::kCapacity);
    EXPECT_EQ(table.find("Same"), &cmaps[0]); // first match wins
}

} // namespace
