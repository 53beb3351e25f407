#include "engine/mupdf/FontDescriptorStyles.h"

#include "engine/mupdf/MuError.h"

extern "C" {
#include <mupdf/pdf.h>
}

#include <cmath>
#include <cstring>
#include <memory>

namespace veldar {

namespace {

// Descriptor flags (PDF reference, "Font descriptor flags").
constexpr int kItalicFlag = 1 << 6;
constexpr int kForceBoldFlag = 1 << 18;
// FontWeight from semibold (600) up is drawn as bold.
constexpr float kBoldWeight = 600;
// Vertical stems this wide (glyph units) belong to bold faces; regular text faces stay well
// below (Helvetica 88, Times 84, Helvetica-Bold 140).
constexpr float kBoldStem = 130;
// Slants of a few degrees are upright faces drawn with a little lean, not italics.
constexpr float kItalicAngle = 4;

// Fixed-size records: they are filled inside MuPDF's error scope, where no C++ object with
// a destructor may live.
constexpr int kMaxFonts = 512;
constexpr int kMaxResourceDicts = 64;
constexpr int kNameLength = 128;

struct FoundFont
{
    char name[kNameLength];
    DescriptorStyle style;
};

struct Walk
{
    pdf_obj* resources[kMaxResourceDicts];
    int resourceCount = 0;
    FoundFont fonts[kMaxFonts];
    int fontCount = 0;
};

DescriptorStyle styleOf(fz_context* ctx, pdf_obj* descriptor)
{
    DescriptorStyle style;
    if (!pdf_is_dict(ctx, descriptor)) return style;
    const int flags = pdf_dict_get_int(ctx, descriptor, PDF_NAME(Flags));
    const float weight = pdf_to_real(ctx, pdf_dict_gets(ctx, descriptor, "FontWeight"));
    const float stem = pdf_dict_get_real(ctx, descriptor, PDF_NAME(StemV));
    const float angle = pdf_dict_get_real(ctx, descriptor, PDF_NAME(ItalicAngle));
    style.bold = (flags & kForceBoldFlag) || weight >= kBoldWeight || stem >= kBoldStem;
    style.italic = (flags & kItalicFlag) || std::fabs(angle) >= kItalicAngle;
    return style;
}

void addFont(fz_context* ctx, Walk& walk, pdf_obj* font)
{
    if (walk.fontCount >= kMaxFonts) return;
    const char* name = pdf_to_name(ctx, pdf_dict_get(ctx, font, PDF_NAME(BaseFont)));
    if (!name || !*name) return;
    pdf_obj* descriptor = pdf_dict_get(ctx, font, PDF_NAME(FontDescriptor));
    // A composite font keeps its descriptor with its descendant.
    if (!descriptor) {
        pdf_obj* descendant =
            pdf_array_get(ctx, pdf_dict_get(ctx, font, PDF_NAME(DescendantFonts)), 0);
        descriptor = pdf_dict_get(ctx, descendant, PDF_NAME(FontDescriptor));
    }
    FoundFont& found = walk.fonts[walk.fontCount++];
    std::strncpy(found.name, name, kNameLength - 1);
    found.name[kNameLength - 1] = '\0';
    found.style = styleOf(ctx, descriptor);
}

void addResources(fz_context* ctx, Walk& walk, pdf_obj* resources)
{
    if (!pdf_is_dict(ctx, resources) || walk.resourceCount >= kMaxResourceDicts) return;
    resources = pdf_resolve_indirect(ctx, resources);
    for (int i = 0; i < walk.resourceCount; ++i)
        if (walk.resources[i] == resources) return;
    walk.resources[walk.resourceCount++] = resources;
}

void walkPage(fz_context* ctx, pdf_page* page, Walk& walk)
{
    addResources(ctx, walk, pdf_page_resources(ctx, page));
    // The list grows while it is read: forms add their own resources, once each.
    for (int r = 0; r < walk.resourceCount; ++r) {
        pdf_obj* fonts = pdf_dict_get(ctx, walk.resources[r], PDF_NAME(Font));
        for (int i = 0, n = pdf_dict_len(ctx, fonts); i < n; ++i)
            addFont(ctx, walk, pdf_dict_get_val(ctx, fonts, i));
        pdf_obj* xobjects = pdf_dict_get(ctx, walk.resources[r], PDF_NAME(XObject));
        for (int i = 0, n = pdf_dict_len(ctx, xobjects); i < n; ++i) {
            pdf_obj* xobject = pdf_dict_get_val(ctx, xobjects, i);
            if (pdf_name_eq(ctx, pdf_dict_get(ctx, xobject, PDF_NAME(Subtype)), PDF_NAME(Form)))
                addResources(ctx, walk, pdf_dict_get(ctx, xobject, PDF_NAME(Resources)));
        }
    }
}

} // namespace

std::map<std::string, DescriptorStyle> readDescriptorStyles(fz_context* ctx, fz_page* page)
{
    std::map<std::string, DescriptorStyle> styles;
    pdf_page* pdfPage = pdf_page_from_fz_page(ctx, page);
    if (!pdfPage) return styles;
    auto walk = std::make_unique<Walk>();
    Walk* w = walk.get();
    try {
        muTry(ctx, [&] { walkPage(ctx, pdfPage, *w); });
    } catch (const MuError&) {
        // What was read before the damaged object still counts.
    }
    for (int i = 0; i < w->fontCount; ++i) {
        DescriptorStyle& style = styles[w->fonts[i].name];
        style.bold = style.bold || w->fonts[i].style.bold;
        style.italic = style.italic || w->fonts[i].style.italic;
    }
    return styles;
}

} // namespace veldar
