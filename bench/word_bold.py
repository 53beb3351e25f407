#!/usr/bin/python3
"""Do bold lines of a PDF come out bold in our Word document?

  bench/word_bold.py [PDF...]

For every PDF: the lines that MuPDF sets wholly in a bold face (its font name says Bold, Medi,
Demi, Semibold, Heavy, Black or -Bd: the headings of most documents) are looked up in the
document that veldar-convert --to docx writes; a line counts when its text lies in runs whose
character style (or own properties) carries w:b. Prints found / bold lines per file. Without
PDFs it takes the corpus files with bold headings. Needs a build (scripts/build.sh).
"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.normpath(os.path.join(ROOT, "..", "shared", "corpus"))
SAMPLE = ["layout/pdf2docx__demo.pdf", "layout/pdfjs__tracemonkey.pdf",
          "layout/pdf2docx__demo-section.pdf", "layout/pysamples__google-doc-document.pdf",
          "text/pdf2docx__demo-text.pdf", "text/pdfbox__sampleForSpec.pdf",
          "text/pdfminer__simple5.pdf", "text/pdfbox__PDFBOX-3062-005717-p1.pdf"]
BOLD_FACE = re.compile(r"bold|medi|demi|heavy|black|-bd", re.I)
W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def squeeze(text):
    return re.sub(r"\s+", "", text)


def bold_lines(pdf, work):
    xml = os.path.join(work, "page.xml")
    subprocess.run(["mutool", "draw", "-q", "-F", "stext", "-o", xml, pdf],
                   capture_output=True, check=True)
    lines = []
    for line in ET.parse(xml).iter("line"):
        fonts = list(line.iter("font"))
        text = squeeze("".join(c.get("c") for c in line.iter("char")))
        if fonts and all(BOLD_FACE.search(f.get("name", "")) for f in fonts) and \
                sum(ch.isalpha() for ch in text) >= 3:
            lines.append(text)
    return lines


def bold_text(docx):
    with zipfile.ZipFile(docx) as z:
        styles = ET.fromstring(z.read("word/styles.xml"))
        body = ET.fromstring(z.read("word/document.xml"))
    bold_styles = {s.get(W + "styleId") for s in styles.iter(W + "style")
                   if s.find(f"{W}rPr/{W}b") is not None}
    pieces = []
    for run in body.iter(W + "r"):
        props = run.find(W + "rPr")
        style = props.find(W + "rStyle") if props is not None else None
        bold = (props is not None and props.find(W + "b") is not None) or \
            (style is not None and style.get(W + "val") in bold_styles)
        text = "".join(t.text or "" for t in run.iter(W + "t"))
        pieces.append(text if bold else "\n")
    return squeeze("".join(pieces).replace("\n", "\x00")).split("\x00")


def main():
    pdfs = sys.argv[1:] or [os.path.join(CORPUS, s) for s in SAMPLE]
    binary = os.path.join(os.environ.get("VELDAR_BUILD_DIR", os.path.join(ROOT, "build")),
                          "bin", "veldar-convert")
    print("| file | bold lines in the PDF | bold in Word |")
    print("|---|---|---|")
    with tempfile.TemporaryDirectory() as work:
        for pdf in pdfs:
            docx = os.path.join(work, "out.docx")
            subprocess.run([binary, pdf, "--to", "docx", "-o", docx, "--quiet"],
                           capture_output=True)
            wanted = bold_lines(pdf, work)
            runs = "\x00".join(bold_text(docx)) if os.path.exists(docx) else ""
            found = sum(1 for line in wanted if line in runs)
            print(f"| {os.path.relpath(pdf, CORPUS)} | {len(wanted)} | {found} |", flush=True)


if __name__ == "__main__":
    main()
