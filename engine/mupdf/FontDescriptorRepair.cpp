/*
 * Gives a page's Type0 fonts a minimal FontDescriptor when their first descendant font lacks one.
 * The new descriptor carries the descendant's BaseFont as FontName and only the symbolic flag.
 * Documents that are not PDFs are left alone. An error while reading the page's font resources
 * stops the pass silently, and fonts not yet visited keep their state.
 */
#include "engine/mupdf/FontDescriptorRepair.h"

extern "C" {
#include <mupdf/pdf.h>
}

namespace veldar {

namespace {

// Flag 4 (symbolic): the font's own encoding holds, nothing is assumed about its glyphs.
constexpr int kSymbolicFlag = 4;

void addDescriptor(fz_context* ctx, pdf_document* pdf, pdf_obj* cidFont)
{
    pdf_obj* descriptor = pdf_new_dict(ctx, pdf, 4);
    fz_try(ctx)
    {
        pdf_dict_put(ctx, descriptor, PDF_NAME(Type), PDF_NAME(FontDescriptor));
        pdf_dict_put(ctx, descriptor, PDF_NAME(FontName),
                     pdf_dict_get(ctx, cidFont, PDF_NAME(BaseFont)));
        pdf_dict_put_int(ctx, descriptor, PDF_NAME(Flags), kSymbolicFlag);
        pdf_dict_put(ctx, cidFont, PDF_NAME(FontDescriptor), descriptor);
    }
    fz_always(ctx)
    {
        // The put into the descendant dictionary keeps its own reference, so the creating
        // reference is dropped whether or not the puts succeed.
        pdf_drop_obj(ctx, descriptor);
    }
    fz_catch(ctx)
    {
        fz_rethrow(ctx);
    }
}

} // namespace

void AddMissingFontDescriptors(fz_context* ctx, fz_document* doc, int pageIndex)
{
    pdf_document* pdf = pdf_specifics(ctx, doc);
    if (!pdf) return;
    fz_try(ctx)
    {
        pdf_obj* page = pdf_lookup_page_obj(ctx, pdf, pageIndex);
        // Resources may be inherited from a parent node of the page tree.
        pdf_obj* resources = pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources));
        pdf_obj* fonts = pdf_dict_get(ctx, resources, PDF_NAME(Font));
        const int count = pdf_dict_len(ctx, fonts);
        for (int i = 0; i < count; ++i) {
            pdf_obj* font = pdf_dict_get_val(ctx, fonts, i);
            if (!pdf_name_eq(ctx, pdf_dict_get(ctx, font, PDF_NAME(Subtype)), PDF_NAME(Type0)))
                continue;
            // Only the first entry of DescendantFonts is examined. A missing array or a
            // non-dictionary entry fails the check below.
            pdf_obj* cidFont =
                pdf_array_get(ctx, pdf_dict_get(ctx, font, PDF_NAME(DescendantFonts)), 0);
            if (pdf_is_dict(ctx, cidFont) && !pdf_dict_get(ctx, cidFont, PDF_NAME(FontDescriptor)))
                addDescriptor(ctx, pdf, cidFont);
        }
    }
    fz_catch(ctx)
    {
        // Left as it is: MuPDF then reads the page as it would have.
    }
}

} // namespace veldar
