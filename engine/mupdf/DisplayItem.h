#pragma once

extern "C" {
#include <mupdf/fitz.h>
}

#include <string>

namespace veldar {

/// The kind of one recorded drawing call.
enum class ItemKind : unsigned char {
    FillPath,
    StrokePath,
    ClipPath,
    ClipStrokePath,
    FillText,
    StrokeText,
    ClipText,
    ClipStrokeText,
    IgnoreText,
    FillShade,
    FillImage,
    FillImageMask,
    ClipImageMask,
    PopClip,
    BeginMask,
    EndMask,
    BeginGroup,
    EndGroup,
    BeginTile,
    EndTile,
    RenderFlags,
    DefaultColorspaces,
    BeginLayer,
    EndLayer,
};

/// Whether a recorded item goes into the page background, and if not, who took it.
enum ItemMark : int {
    MarkNone = 0,      ///< ordinary: drawn into the background
    MarkRuling = 1,    ///< a ruling line taken into a table
    MarkUnderline = 2, ///< an underline taken into a text span
    MarkDrawing = 4,   ///< part of a vector picture, or a ruling line on a page without text
    MarkImage = 5,     ///< an image taken into a picture region
    MarkRotatedText = 6, ///< text at an angle: drawn into the background, not extracted
};

/// One drawing call of a page, as MuPDF issued it while the page was interpreted with the
/// identity transform (so every coordinate here is in points). The item holds references to
/// the path, text, image, shade, stroke state and colour space it draws; MarkedDisplayList
/// releases them.
struct DisplayItem
{
    ItemKind kind = ItemKind::FillPath;
    int sequence = 0; ///< position in drawing order
    int mark = MarkNone;
    fz_rect bbox = fz_empty_rect; ///< bounding box in points (area rectangle for groups, masks, tiles)
    fz_matrix ctm = fz_identity;

    fz_path* path = nullptr;
    fz_text* text = nullptr;
    fz_image* image = nullptr;
    fz_shade* shade = nullptr;
    fz_stroke_state* stroke = nullptr;
    fz_colorspace* colorspace = nullptr;
    fz_default_colorspaces* defaultColorspaces = nullptr;

    float color[FZ_MAX_COLORS] = {};
    float alpha = 1.0f;
    float rgb[3] = {0, 0, 0}; ///< the colour converted to sRGB, 0–1 (paths, text, masks)
    fz_color_params colorParams = fz_default_color_params;
    int evenOdd = 0;

    fz_rect scissor = fz_infinite_rect; ///< clips
    // masks, groups, tiles, render flags
    int luminosity = 0;
    int isolated = 0;
    int knockout = 0;
    int blendmode = 0;
    fz_rect view = fz_empty_rect;
    float xstep = 0, ystep = 0;
    int tileId = 0;
    int flagsSet = 0, flagsClear = 0;
    std::string layerName;

    bool isPath() const { return kind == ItemKind::FillPath || kind == ItemKind::StrokePath; }
    bool isDrawnText() const { return kind == ItemKind::FillText || kind == ItemKind::StrokeText; }
    bool isImage() const
    {
        return kind == ItemKind::FillImage || kind == ItemKind::FillImageMask ||
               kind == ItemKind::ClipImageMask;
    }
    /// Opens a scope that a PopClip (clips) or an end call (masks, groups, tiles, layers) closes.
    bool opensScope() const;
    bool closesScope() const;
};

} // namespace veldar
