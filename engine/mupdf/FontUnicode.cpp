/*
 * Fills in text characters that MuPDF left as U+FFFD, using what the embedded font program knows.
 * For each font, its Unicode cmaps are read once, inverted into a glyph-to-code map and cached in
 * maps_. A glyph missing from that map falls back to its glyph name, looked up in the Adobe glyph
 * list. Every FreeType call runs under FZ_LOCK_FREETYPE.
 */
#include "engine/mupdf/FontUnicode.h"

#include "engine/mupdf/MarkedDisplayList.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace veldar {

namespace {

constexpr int kReplacement = 0xFFFD;

// The glyph ids of every character of the face's Unicode cmaps (the lowest code wins).
void readCmaps(FT_Face face, std::unordered_map<int, int>& map)
{
    // Selecting each Unicode cmap changes the face's active charmap, so the active one is saved
    // here first.
    FT_CharMap active = face->charmap;
    for (int i = 0; i < face->num_charmaps; ++i) {
        if (face->charmaps[i]->encoding != FT_ENCODING_UNICODE) continue;
        if (FT_Set_Charmap(face, face->charmaps[i]) != 0) continue;
        FT_UInt gid = 0;
        // The walk ends when FreeType returns glyph 0. emplace never overwrites an entry, so for
        // each glyph the first code reached is kept.
        for (FT_ULong code = FT_Get_First_Char(face, &gid); gid != 0;
             code = FT_Get_Next_Char(face, code, &gid))
            map.emplace(static_cast<int>(gid), static_cast<int>(code));
    }
    // MuPDF chose the face's charmap for its own use; leave it as it was.
    if (active) FT_Set_Charmap(face, active);
}

// The glyph's name as the font gives it ("uni4F60", "afii57416", "alef"), through the
// Adobe glyph list.
int fromGlyphName(FT_Face face, int gid)
{
    if (!FT_HAS_GLYPH_NAMES(face)) return -1;
    char name[64] = {};
    if (FT_Get_Glyph_Name(face, static_cast<FT_UInt>(gid), name, sizeof name) != 0 || !name[0])
        return -1;
    const int c = fz_unicode_from_glyph_name(name);
    return c > 0 && c != kReplacement ? c : -1;
}

} // namespace

const FontUnicode::GlyphMap& FontUnicode::mapOf(fz_font* font)
{
    auto found = maps_.find(font);
    if (found != maps_.end()) return found->second;
    // The entry is made even when there is no face or no cmap, so a font is read only once. Later
    // lookups then find an empty map.
    GlyphMap& map = maps_[font];
    auto face = static_cast<FT_Face>(fz_font_ft_face(ctx_, font));
    if (face) {
        fz_lock(ctx_, FZ_LOCK_FREETYPE);
        readCmaps(face, map);
        fz_unlock(ctx_, FZ_LOCK_FREETYPE);
    }
    return map;
}

int FontUnicode::unicodeOf(fz_font* font, int gid)
{
    if (!font || gid < 0) return -1;
    const GlyphMap& map = mapOf(font);
    // A glyph not in the cmaps costs a glyph-name lookup on every call, because misses are not
    // cached.
    if (const auto it = map.find(gid); it != map.end()) return it->second;
    auto face = static_cast<FT_Face>(fz_font_ft_face(ctx_, font));
    if (!face) return -1;
    fz_lock(ctx_, FZ_LOCK_FREETYPE);
    const int c = fromGlyphName(face, gid);
    fz_unlock(ctx_, FZ_LOCK_FREETYPE);
    return c;
}

int FontUnicode::recover(MarkedDisplayList& list)
{
    int recovered = 0;
    for (DisplayItem& item : list.items()) {
        if (!item.text) continue;
        for (fz_text_span* span = item.text->head; span; span = span->next) {
            for (int i = 0; i < span->len; ++i) {
                fz_text_item& glyph = span->items[i];
                // Only characters MuPDF could not map are touched; every other ucs is left as it
                // is.
                if (glyph.ucs != kReplacement) continue;
                const int c = unicodeOf(span->font, glyph.gid);
                if (c <= 0) continue;
                glyph.ucs = c;
                ++recovered;
            }
        }
    }
    return recovered;
}

} // namespace veldar
