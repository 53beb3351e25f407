#!/usr/bin/python3
"""EPUB fidelity on the shared corpus: converts each PDF with veldar-convert --to epub (text
and images) and scores the book with ../shared/eval/score.py: `text` (word F1, edit
similarity, reading order against the PDF's text) and, with --visual, `visual` (the book
rendered through calibre's ebook-convert beside the PDF's pages). Prints a table per file and
the medians; the goal is a median word F1 of at least 0.95.

Usage: bench/epub_fidelity.py [--visual] [--pages N] [--mode text|pages] [PDF...]
(needs a build: scripts/build.sh; without PDFs, every PDF of the corpus)
"""
import argparse
import glob
import json
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EVAL = os.path.join(ROOT, "..", "shared", "eval")
CORPUS = os.path.realpath(os.path.join(ROOT, "..", "shared", "corpus"))


def score(kind, book, pdf, extra=()):
    r = subprocess.run(["/usr/bin/python3", os.path.join(EVAL, "score.py"), kind, book,
                        "--src", pdf, *extra], capture_output=True, text=True, timeout=900)
    try:
        return json.loads(r.stdout.strip().splitlines()[-1])
    except (IndexError, json.JSONDecodeError):
        return {"error": (r.stderr or r.stdout).strip()[-200:]}


def fmt(v):
    return "–" if v is None else (f"{v:.3f}" if isinstance(v, float) else str(v))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("pdfs", nargs="*")
    ap.add_argument("--visual", action="store_true", help="also score the rendered pages")
    ap.add_argument("--pages", type=int, default=10, help="visual: pages compared per file")
    ap.add_argument("--mode", choices=("text", "pages"), default="text")
    args = ap.parse_args()
    binary = os.path.join(os.environ.get("VELDAR_BUILD_DIR", os.path.join(ROOT, "build")),
                          "bin", "veldar-convert")
    pdfs = args.pdfs or sorted(glob.glob(os.path.join(CORPUS, "**", "*.pdf"), recursive=True))
    rows, f1s, ssims = [], [], []
    with tempfile.TemporaryDirectory() as work:
        for pdf in pdfs:
            book = os.path.join(work, "book.epub")
            cmd = [binary, pdf, "--to", "epub", "-o", book, "--quiet"]
            if args.mode == "pages":
                cmd.append("--epub-page-images")
            real = os.path.realpath(pdf)
            name = os.path.relpath(real, CORPUS) if real.startswith(CORPUS + os.sep) else pdf
            if subprocess.run(cmd, stdin=subprocess.DEVNULL, capture_output=True).returncode:
                rows.append((name, "not converted", "", "", "", ""))
                continue
            t = score("text", book, pdf)
            f1 = t.get("word_f1")
            if f1 is not None and not t.get("note"):
                f1s.append(f1)
            v = {}
            if args.visual:
                v = score("visual", book, pdf, ("--max-pages", str(args.pages)))
                if v.get("ssim") is not None:
                    ssims.append(v["ssim"])
            rows.append((name, fmt(f1), fmt(t.get("edit_sim")), fmt(t.get("order")),
                         fmt(v.get("ssim")) if args.visual else "", fmt(v.get("layout_f1")) if args.visual else ""))
            os.remove(book)
            print(f"  {name}: F1 {fmt(f1)}", file=sys.stderr, flush=True)
    print(f"| file ({args.mode} mode) | word F1 | edit sim | order | SSIM | layout F1 |")
    print("|---|---|---|---|---|---|")
    for r in rows:
        print("| " + " | ".join(r) + " |")
    if f1s:
        print(f"\nmedian word F1 {statistics.median(f1s):.3f} over {len(f1s)} files with text"
              f" (goal ≥ 0.95); files below 0.95: {sum(1 for f in f1s if f < 0.95)}")
    if ssims:
        print(f"median SSIM {statistics.median(ssims):.3f} over {len(ssims)} files "
              "(calibre reflows the book: pages are not expected to line up)")


if __name__ == "__main__":
    main()
