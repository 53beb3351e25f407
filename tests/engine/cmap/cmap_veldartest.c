/* A character-map plug-in as the engine loads them: static maps in MuPDF's own layout,
 * handed over by loadFonts. This one maps the bytes 'A'..'Z' to CIDs 100..125. */
#include <mupdf/pdf.h>

static pdf_range ranges[] = {{'A', 'Z', 100}};

static pdf_cmap cmap = {
    .storable = {1, 0},
    .cmap_name = "VeldarTest-H",
    .codespace_len = 1,
    .codespace = {{1, 0x00, 0xFF}},
    .rlen = 1,
    .rcap = 1,
    .ranges = ranges,
};

struct entry
{
    const char* name;
    pdf_cmap* cmap;
};

static struct entry entries[] = {{"VeldarTest-H", &cmap}};

struct entry* loadFonts(int* count)
{
    *count = 1;
    return entries;
}
