#!/usr/bin/python3
"""Draws the window's icons and illustrations into resources/res/.

Run by hand after changing a drawing (needs Debian's python3-pil); the PNG and GIF files it
writes are committed, so building never needs it. Every picture is drawn four times larger and
scaled down, which smooths the edges without an anti-aliasing pass of our own.
"""
import math
import os

from PIL import Image, ImageDraw, ImageFont

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SCALE = 4

INK = (96, 110, 130)
PAPER = (255, 255, 255)
LINE = (200, 208, 220)


def canvas(w, h):
    img = Image.new("RGBA", (w * SCALE, h * SCALE), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def save(img, name):
    w, h = img.size
    img.resize((w // SCALE, h // SCALE), Image.LANCZOS).save(os.path.join(OUT, name))


def s(*values):
    return [v * SCALE for v in values]


def font(path, size):
    return ImageFont.truetype(path, size * SCALE)


def centred_text(d, box, text, fnt, fill):
    x0, y0, x1, y1 = box
    l, t, r, b = d.textbbox((0, 0), text, font=fnt)
    d.text((x0 + (x1 - x0 - (r - l)) / 2 - l, y0 + (y1 - y0 - (b - t)) / 2 - t), text,
           font=fnt, fill=fill)


def page(d, x, y, w, h, fold=10, outline=INK, width=2):
    """A sheet of paper with a folded top-right corner."""
    pts = [(x, y), (x + w - fold, y), (x + w, y + fold), (x + w, y + h), (x, y + h)]
    d.polygon([tuple(s(*p)) for p in pts], fill=PAPER, outline=None)
    d.line([tuple(s(*p)) for p in pts + [pts[0]]], fill=outline, width=width * SCALE,
           joint="curve")
    d.line([tuple(s(x + w - fold, y)), tuple(s(x + w - fold, y + fold)),
            tuple(s(x + w, y + fold))], fill=outline, width=width * SCALE, joint="curve")


def text_lines(d, x, y, w, rows, gap=5):
    for i in range(rows):
        d.line(s(x, y + i * gap, x + w - (8 if i == rows - 1 else 0), y + i * gap), fill=LINE,
               width=2 * SCALE)


def badge(d, box, text, colour, size=11):
    d.rounded_rectangle(s(*box), radius=3 * SCALE, fill=colour)
    centred_text(d, s(*box), text, font(FONT_BOLD, size), (255, 255, 255))


def format_icon(name, label, colour, art=None):
    img, d = canvas(56, 56)
    page(d, 12, 4, 34, 44)
    if art:
        art(d)
    else:
        text_lines(d, 18, 16, 22, 4)
    badge(d, (4, 32, 42, 48), label, colour)
    save(img, name)


def art_table(d):
    for i in range(4):
        d.line(s(17, 14 + i * 5, 40, 14 + i * 5), fill=(33, 115, 70), width=SCALE)
    for x in (17, 28, 40):
        d.line(s(x, 14, x, 29), fill=(33, 115, 70), width=SCALE)


def art_slide(d):
    d.rectangle(s(17, 13, 40, 28), outline=(196, 67, 29), width=2 * SCALE)
    d.pieslice(s(20, 16, 30, 26), 0, 270, fill=(196, 67, 29))


def art_picture(d):
    d.rectangle(s(17, 12, 40, 29), fill=(226, 240, 252))
    d.polygon([tuple(s(*p)) for p in [(17, 29), (25, 19), (31, 25), (35, 21), (40, 29)]],
              fill=(76, 155, 80))
    d.ellipse(s(33, 13, 38, 18), fill=(240, 180, 40))


def art_ocr(d):
    for x0, y0, x1, y1 in [(15, 11, 21, 11), (15, 11, 15, 17), (42, 11, 36, 11),
                           (42, 11, 42, 17), (15, 31, 15, 25), (15, 31, 21, 31),
                           (42, 31, 36, 31), (42, 31, 42, 25)]:
        d.line(s(x0, y0, x1, y1), fill=(120, 70, 160), width=2 * SCALE)
    centred_text(d, s(16, 12, 42, 30), "Aa", font(FONT_BOLD, 11), (120, 70, 160))


def art_html(d):
    centred_text(d, s(15, 11, 43, 30), "</>", font(FONT_BOLD, 11), (217, 120, 30))


def art_book(d):
    d.rounded_rectangle(s(19, 11, 38, 29), radius=2 * SCALE, fill=(120, 170, 60))
    d.line(s(22, 11, 22, 29), fill=(255, 255, 255), width=SCALE)


def format_icons():
    format_icon("fmt_word.png", "DOCX", (43, 87, 154))
    format_icon("fmt_excel.png", "XLSX", (33, 115, 70), art_table)
    format_icon("fmt_powerpoint.png", "PPTX", (196, 67, 29), art_slide)
    format_icon("fmt_epub.png", "EPUB", (120, 170, 60), art_book)
    format_icon("fmt_text.png", "TXT", (90, 100, 115))
    format_icon("fmt_html.png", "HTML", (217, 120, 30), art_html)
    format_icon("fmt_image.png", "IMG", (0, 140, 170), art_picture)
    format_icon("fmt_ocr.png", "OCR", (120, 70, 160), art_ocr)


def draw_app_icon():
    img, d = canvas(64, 64)
    page(d, 14, 4, 40, 52, fold=12, width=3)
    text_lines(d, 21, 18, 26, 4, gap=6)
    badge(d, (6, 36, 42, 52), "PDF", (214, 64, 52), size=12)
    d.ellipse(s(38, 38, 62, 62), fill=(50, 130, 220))
    d.line(s(44, 50, 56, 50), fill=(255, 255, 255), width=3 * SCALE)
    d.polygon([tuple(s(*p)) for p in [(51, 44), (57, 50), (51, 56)]], fill=(255, 255, 255))
    return img


def app_icon():
    save(draw_app_icon(), "icon.png")


# The desktop's icon theme wants the program's icon at its usual sizes.
HICOLOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icons", "hicolor")
HICOLOR_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def hicolor_icons():
    global SCALE
    kept, SCALE = SCALE, 16  # the 256-pixel size needs a finer drawing than the window's
    big = draw_app_icon()
    SCALE = kept
    for size in HICOLOR_SIZES:
        folder = os.path.join(HICOLOR, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        big.resize((size, size), Image.LANCZOS).save(os.path.join(folder, "veldar.png"))


def round_mark(name, size, colour, glyph):
    img, d = canvas(size, size)
    d.ellipse(s(1, 1, size - 1, size - 1), fill=colour)
    centred_text(d, s(0, 0, size, size), glyph, font(FONT_BOLD, int(size * 0.62)),
                 (255, 255, 255))
    save(img, name)


def tool_icons():
    round_mark("help.png", 22, (50, 130, 220), "?")
    round_mark("tool_about.png", 20, (90, 110, 140), "i")

    img, d = canvas(20, 20)
    d.ellipse(s(1, 1, 19, 19), fill=(60, 160, 80))
    d.line(s(10, 5, 10, 15), fill=PAPER, width=3 * SCALE)
    d.line(s(5, 10, 15, 10), fill=PAPER, width=3 * SCALE)
    save(img, "tool_add.png")

    img, d = canvas(20, 20)
    d.ellipse(s(1, 1, 19, 19), fill=(214, 64, 52))
    d.line(s(5, 10, 15, 10), fill=PAPER, width=3 * SCALE)
    save(img, "tool_remove.png")

    img, d = canvas(20, 20)
    d.rounded_rectangle(s(4, 6, 16, 19), radius=2 * SCALE, fill=(110, 120, 135))
    d.rectangle(s(2, 3, 18, 5), fill=(110, 120, 135))
    d.rectangle(s(8, 1, 12, 3), fill=(110, 120, 135))
    for x in (7, 10, 13):
        d.line(s(x, 9, x, 16), fill=PAPER, width=SCALE)
    save(img, "tool_clear.png")

    img, d = canvas(20, 20)
    cx, cy = 10, 10
    teeth = []
    for i in range(16):
        r = 9 if i % 2 == 0 else 6.5
        a = math.pi * 2 * i / 16
        teeth.append(tuple(s(cx + r * math.cos(a), cy + r * math.sin(a))))
    d.polygon(teeth, fill=(90, 110, 140))
    d.ellipse(s(6.5, 6.5, 13.5, 13.5), fill=(90, 110, 140))
    d.ellipse(s(7.5, 7.5, 12.5, 12.5), fill=PAPER)
    save(img, "tool_options.png")


def excel_illustration(name, formatted):
    img, d = canvas(132, 72)
    d.rectangle(s(0, 0, 131, 71), fill=PAPER, outline=LINE, width=SCALE)
    col = [0, 44, 88, 131]
    row = [0, 18, 36, 54, 71]
    if formatted:
        d.rectangle(s(0, 0, 131, 18), fill=(33, 115, 70))
        d.rectangle(s(0, 36, 131, 54), fill=(226, 239, 218))
    for x in col:
        d.line(s(x, 0, x, 71), fill=INK, width=SCALE)
    for y in row:
        d.line(s(0, y, 131, y), fill=INK, width=SCALE)
    values = [["Item", "Qty", "Price"], ["Paper", "12", "3.50"], ["Ink", "4", "9.90"],
              ["Pens", "20", "1.20"]]
    for r, cells in enumerate(values):
        for c, text in enumerate(cells):
            bold = formatted and r == 0
            colour = PAPER if bold else (40, 40, 40)
            fnt = font(FONT_BOLD if bold else FONT, 9)
            centred_text(d, s(col[c], row[r], col[c + 1], row[r + 1]), text, fnt, colour)
    save(img, name)


def wait_animation():
    size, frames, dots = 32, 12, 12
    images = []
    for f in range(frames):
        img, d = canvas(size, size)
        d.rectangle(s(0, 0, size, size), fill=PAPER)
        for i in range(dots):
            age = (f - i) % dots
            shade = int(40 + 200 * age / dots)
            a = math.pi * 2 * i / dots - math.pi / 2
            x, y = 16 + 11 * math.cos(a), 16 + 11 * math.sin(a)
            r = 2.6 if age == 0 else 2.2
            d.ellipse(s(x - r, y - r, x + r, y + r), fill=(shade, shade, shade))
        w, h = img.size
        images.append(img.resize((w // SCALE, h // SCALE), Image.LANCZOS).convert("RGB")
                      .convert("P", palette=Image.ADAPTIVE, colors=32))
    images[0].save(os.path.join(OUT, "wait_black.gif"), save_all=True,
                   append_images=images[1:], duration=80, loop=0)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    app_icon()
    hicolor_icons()
    format_icons()
    tool_icons()
    excel_illustration("excel_option_1.png", False)
    excel_illustration("excel_option_2.png", True)
    wait_animation()
