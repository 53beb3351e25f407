/*
 * Paints the result of the layout analysis onto a page image with a QPainter scaled from analysis
 * pixels to image pixels. paint draws in layers: each band's grid cells and text lines, then the
 * ruled cells, then the band outlines, then the text blocks, so later layers lie over earlier
 * ones. A table band's contents are stored relative to the band and are shifted by the band's
 * origin. Text bands, ruled cells and band outlines are drawn in page pixels.
 */
#include "engine/layout/debug/LayoutPainter.h"

#include <QPainter>

namespace veldar {

namespace {

// Line widths in analysis pixels (300 dpi), so the picture reads the same at any scale.
constexpr double kThick = 6;
constexpr double kMedium = 4;
constexpr double kThin = 2;

const QColor kRuled(220, 0, 0);
const QColor kTableBand(0, 160, 0);
const QColor kTextBand(40, 80, 255);
const QColor kGridCell(0, 190, 210);
const QColor kTextCell(0, 110, 130);
const QColor kLine(255, 140, 0);
const QColor kBlock(220, 0, 220);

QRectF toRect(const PixelRect& r, int dx = 0, int dy = 0)
{
    return QRectF(r.left + dx, r.top + dy, r.width(), r.height());
}

QPen pen(const QColor& c, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen p(c, width, style);
    p.setCosmetic(false);
    return p;
}

void drawLines(QPainter& p, const std::vector<TextLine>& lines, const QColor& c, int dx, int dy)
{
    p.setPen(pen(c, kThin));
    p.setBrush(Qt::NoBrush);
    for (const TextLine& l : lines)
        p.drawRect(toRect(l.rect, dx, dy));
}

void drawGrid(QPainter& p, const BandLayout& b, int dx, int dy)
{
    p.setBrush(Qt::NoBrush);
    for (const GridCell& g : b.cells) {
        // Only hasText 1 gets the dotted dark cyan pen; cells with 0 or -1 get the solid cyan one.
        p.setPen(g.hasText == 1 ? pen(kTextCell, kThin, Qt::DotLine) : pen(kGridCell, kThin));
        p.drawRect(toRect(g.rect(), dx, dy));
    }
}

void drawRuledCells(QPainter& p, const std::vector<RuledCell>& cells)
{
    for (const RuledCell& c : cells) {
        const QColor fill = QColor::fromRgba(c.fillColor);
        // Opaque white, as an ARGB value, gets no fill. Any other fill is drawn in its own colour
        // at alpha 110 of 255, so the page still shows through.
        p.setBrush(c.fillColor == 0xFFFFFFFF
                       ? Qt::NoBrush
                       : QBrush(QColor(fill.red(), fill.green(), fill.blue(), 110)));
        p.setPen(pen(kRuled, kMedium));
        // Ruled cells are in page pixels and are drawn without a band offset.
        p.drawRect(QRectF(c.left, c.top, c.right - c.left, c.bottom - c.top));
    }
}

} // namespace

void LayoutPainter::paint(QImage& image, const ProbedPage& page, double scale)
{
    QPainter p(&image);
    // Edges are drawn without antialiasing.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(scale, scale);
    for (const BandLayout& b : page.layout.bands) {
        // A table band's grid and lines are relative to the band; a text band's are not.
        const int dx = b.band.isTable ? b.band.left : 0;
        const int dy = b.band.isTable ? b.band.top : 0;
        drawGrid(p, b, dx, dy);
        drawLines(p, b.band.lines, kLine, dx, dy);
    }
    drawRuledCells(p, page.cells);
    for (const BandLayout& b : page.layout.bands) {
        p.setBrush(Qt::NoBrush);
        p.setPen(b.band.isTable ? pen(kTableBand, kThick) : pen(kTextBand, kMedium, Qt::DashLine));
        p.drawRect(toRect(b.band.rect()));
    }
    for (const PictureRegion& block : page.layout.textBlocks) {
        // A block's lines are relative to its rect's top-left corner, hence the offset. A block
        // with a null line pointer draws only its outline.
        if (block.textLines)
            drawLines(p, *block.textLines, kBlock, block.rect.left, block.rect.top);
        p.setBrush(Qt::NoBrush);
        p.setPen(pen(kBlock, kThick));
        p.drawRect(toRect(block.rect));
    }
}

} // namespace veldar
