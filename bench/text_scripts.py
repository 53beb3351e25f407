#!/usr/bin/python3
"""Text of every script: the text target beside pdftotext and `mutool draw -F txt`, same run.

  bench/text_scripts.py [--keep DIR] [PDF...]

Every corpus PDF with a reference text (NAME.expected.txt, .gt.txt, .approx.txt) is turned
into text by the three tools and scored with ../shared/eval/score.py text (word F1 against the
reference). Goals: no file below the better of the two peers; the CJK and right-to-left files
at least 0.95. The vertical page without a reference (special/cjk/pdfminer__jo.pdf) gets a
check of its own: every character MuPDF finds on the page comes out, column by column, right
to left and top to bottom; so does the Arabic word of FC60_Times, whose reference is out of
order: letters right to left by where they stand, each with the vowel signs over it.
Run by hand (needs a build: scripts/build.sh); it takes a minute.
"""
import argparse
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EVAL = os.path.normpath(os.path.join(ROOT, "..", "shared", "eval"))
CORPUS = os.path.normpath(os.path.join(ROOT, "..", "shared", "corpus"))
REFERENCES = (".gt.txt", ".expected.txt", ".approx.txt")
SCRIPT_FILES = ("special/cjk/", "text/pdfbox__BidiSample.pdf",  # held to 0.95
                "text/pdfbox__FC60_Times.pdf")
VERTICAL_PAGE = "special/cjk/pdfminer__jo.pdf"
# Its reference text starts with the word's leftmost letter, which ends it when read right to
# left: a check of the page's own reading stands beside the score.
RTL_PAGE = "text/pdfbox__FC60_Times.pdf"
GOAL = 0.95


def veldar():
    build = os.environ.get("VELDAR_BUILD_DIR", os.path.join(ROOT, "build"))
    return os.path.join(build, "bin", "veldar-convert")


TOOLS = {
    "ours": lambda pdf, out: [veldar(), pdf, "--to", "txt", "-o", out, "--quiet"],
    "pdftotext": lambda pdf, out: ["pdftotext", "-enc", "UTF-8", pdf, out],
    "mutool": lambda pdf, out: ["mutool", "draw", "-q", "-F", "txt", "-o", out, pdf],
}


def referenced_pdfs():
    found = []
    for pdf in sorted(glob.glob(os.path.join(CORPUS, "**", "*.pdf"), recursive=True)):
        stem = os.path.splitext(pdf)[0]
        if any(os.path.exists(stem + suffix) for suffix in REFERENCES):
            found.append(pdf)
    return found


def word_f1(output, pdf):
    run = subprocess.run(["/usr/bin/python3", os.path.join(EVAL, "score.py"), "text", output,
                          "--src", pdf], capture_output=True, text=True, timeout=600)
    lines = [l for l in run.stdout.splitlines() if l.startswith("{")]
    return json.loads(lines[-1]).get("word_f1") if lines else None


def convert(tool, pdf, out):
    run = subprocess.run(TOOLS[tool](pdf, out), stdin=subprocess.DEVNULL, capture_output=True,
                         timeout=600)
    return run.returncode == 0 and os.path.exists(out)


def read_text(path):
    data = open(path, "rb").read()
    text = data.decode("utf-16-le") if data[:2] == b"\xff\xfe" else data.decode("utf-8")
    text = text.replace("\ufeff", "")
    return re.sub(r"-{53}Page \d+-{53}", "", text)


def column_order(pdf, work):
    """The page's characters as they stand: columns right to left, each read top to bottom,
    and a tier of columns before the tier below it."""
    xml = os.path.join(work, "page.xml")
    subprocess.run(["mutool", "draw", "-q", "-F", "stext", "-o", xml, pdf, "1"],
                   capture_output=True, check=True)
    glyphs = []
    for ch in ET.parse(xml).iter("char"):
        quad = [float(v) for v in ch.get("quad").split()]
        if not ch.get("c").isspace():
            glyphs.append(((quad[0] + quad[4]) / 2, (quad[1] + quad[5]) / 2, ch.get("c")))
    bands = []  # glyphs of about one x, right to left
    for g in sorted(glyphs, key=lambda g: -g[0]):
        if bands and bands[-1][-1][0] - g[0] < 3:
            bands[-1].append(g)
        else:
            bands.append([g])
    columns = []  # each: {"x", "top", "bottom", "chars"}, a run of glyphs one under the other
    for band in bands:
        for x, y, c in sorted(band, key=lambda g: g[1]):
            col = columns[-1] if columns and columns[-1]["band"] is band else None
            if col and y - col["bottom"] < 25:
                col["chars"].append(c)
                col["bottom"] = y
            else:
                columns.append({"band": band, "x": x, "top": y, "bottom": y, "chars": [c]})
    tiers = []  # [top, bottom, columns]: columns whose heights overlap
    for col in sorted(columns, key=lambda k: k["top"]):
        if tiers and col["top"] <= tiers[-1][1]:
            tiers[-1][1] = max(tiers[-1][1], col["bottom"])
            tiers[-1][2].append(col)
        else:
            tiers.append([col["top"], col["bottom"], [col]])
    return "".join("".join(col["chars"]) for _, _, cols in tiers
                   for col in sorted(cols, key=lambda k: -k["x"]))


def page_and_ours(page, reading, work):
    """The page's own reading (by `reading`) and our text of it, without white space; None
    when we do not convert it."""
    pdf = os.path.join(CORPUS, page)
    out = os.path.join(work, os.path.basename(page) + ".check.txt")
    if not convert("ours", pdf, out):
        return None
    return reading(pdf, work), "".join(c for c in read_text(out) if not c.isspace())


def vertical_check(work):
    both = page_and_ours(VERTICAL_PAGE, column_order, work)
    if not both:
        return "not converted"
    want, got = both
    missing = sum(1 for c in set(want) if got.count(c) < want.count(c))
    verdict = "in column order" if got == want else "NOT in column order"
    return (f"{len(want)} characters on the page, {len(got)} written, {missing} kinds short; "
            f"{verdict}")


def page_reading_rtl(pdf, work):
    """A right-to-left line as it stands on the page: its letters from right to left by where
    they are drawn, each followed by the vowel signs lying over it (in drawing order),
    presentation forms folded to letters."""
    xml = os.path.join(work, "rtl.xml")
    subprocess.run(["mutool", "draw", "-q", "-F", "stext", "-o", xml, pdf, "1"],
                   capture_output=True, check=True)
    letters, marks = [], []
    for ch in ET.parse(xml).iter("char"):
        quad = [float(v) for v in ch.get("quad").split()]
        text = unicodedata.normalize("NFKC", ch.get("c")).strip()
        if not text:
            continue
        box = (quad[0], quad[2])
        if all(unicodedata.category(c) == "Mn" for c in text):
            marks.append((box, text))
        else:
            letters.append([box, text])
    for box, text in marks:
        overlap = lambda l: min(l[0][1], box[1]) - max(l[0][0], box[0])
        max(letters, key=overlap)[1] += text
    return "".join(t for _, t in sorted(letters, key=lambda l: -(l[0][0] + l[0][1])))


def right_to_left_check(work):
    both = page_and_ours(RTL_PAGE, page_reading_rtl, work)
    if not both:
        return "not converted"
    want, got = both
    return f"page {want!r}, ours {got!r}: " + ("the same" if got == want else "DIFFERENT")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pdfs", nargs="*")
    parser.add_argument("--keep", help="leave the outputs in this folder")
    args = parser.parse_args()
    pdfs = args.pdfs or referenced_pdfs()
    work = args.keep or tempfile.mkdtemp(prefix="text_scripts_")
    os.makedirs(work, exist_ok=True)
    print("| file | ours | pdftotext | mutool | goal |")
    print("|---|---|---|---|---|")
    failures = 0
    for pdf in pdfs:
        name = os.path.relpath(pdf, CORPUS)
        scores = {}
        for tool in TOOLS:
            out = os.path.join(work, f"{os.path.basename(pdf)}.{tool}.txt")
            scores[tool] = word_f1(out, pdf) if convert(tool, pdf, out) else None
        ours = scores["ours"] or 0.0
        best_peer = max((v for t, v in scores.items() if t != "ours" and v is not None),
                        default=0.0)
        floor = max(best_peer, GOAL) if name.startswith(SCRIPT_FILES) else best_peer
        ok = ours + 1e-9 >= floor
        failures += not ok
        cells = ["–" if v is None else f"{v:.3f}" for v in scores.values()]
        print(f"| {name} | " + " | ".join(cells) + f" | {'ok' if ok else f'below {floor:.3f}'} |",
              flush=True)
    print(f"\nfiles below their goal: {failures} of {len(pdfs)}")
    if not args.pdfs:
        print(f"vertical page {VERTICAL_PAGE}: {vertical_check(work)}")
        print(f"right-to-left page {RTL_PAGE}: {right_to_left_check(work)}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
