#!/usr/bin/python3
"""How faithful the HTML site looks in a browser, beside pdftohtml -c and mutool's HTML.

  bench/html_fidelity.py [--out DIR] [--max-pages N] [PDF...]

For every PDF, in the same run: veldar-convert --to html, `pdftohtml -c` and
`mutool convert -F html` write their sites; ../shared/eval/score.py visual shoots each page in
headless Chromium and keeps the shots (DIR/<file>/<tool>.shots/{src,out}); each page pair is
then scored with the eval's own page metrics (layout F1 within 1 mm, ink SSIM at 50 dpi).
Prints a table per file (one row per page, one column pair per tool), then the median page of
every tool over all files. Without PDFs it takes a sample of ../shared/corpus and the eval
fixtures. Run by hand; it takes minutes.
"""
import argparse
import glob
import json
import os
import shutil
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EVAL = os.path.normpath(os.path.join(ROOT, "..", "shared", "eval"))
CORPUS = os.path.normpath(os.path.join(ROOT, "..", "shared", "corpus"))
sys.path.insert(0, EVAL)
import render  # noqa: E402  the eval's page metrics

SAMPLE = [
    "text/pdfbox__cweb.pdf",
    "text/pdf2docx__demo-text.pdf",
    "layout/pdfjs__tracemonkey.pdf",
    "layout/pysamples__multicolumn.pdf",
    "layout/pysamples__google-doc-document.pdf",
    "tables/camelot__12s0324.pdf",
    "images/pdf2docx__demo-image.pdf",
    "special/cjk/pypdf__multilang.pdf",
    "special/links/pysamples__libre-office-link.pdf",
    "special/rotated/pdfbox__rotation.pdf",
]
FIXTURES = ["a_plain.pdf", "f_styles.pdf", "g_hyperlink.pdf", "e_image_caption.pdf"]
METRICS = ("layout_f1", "ssim_ink")


def tools(binary):
    return {
        "veldar": lambda pdf, out: [binary, pdf, "--to", "html", "-o", out, "--quiet"],
        "pdftohtml_c": lambda pdf, out: ["sh", "-c", f'mkdir -p "{out}" && pdftohtml -q -c '
                                         f'"{pdf}" "{out}/page"'],
        "mutool_html": lambda pdf, out: ["sh", "-c", f'mkdir -p "{out}" && mutool convert -F html '
                                         f'-O preserve-images -o "{out}/index.html" "{pdf}"'],
    }


def page_scores(pdf, site, shots, max_pages):
    """Per-page metrics of one site: score.py shoots the pages, the eval's metrics compare."""
    shutil.rmtree(shots, ignore_errors=True)
    run = subprocess.run(["/usr/bin/python3", os.path.join(EVAL, "score.py"), "visual", site,
                          "--src", pdf, "--kind", "html", "--max-pages", str(max_pages),
                          "--keep", shots], capture_output=True, text=True)
    lines = [l for l in run.stdout.splitlines() if l.startswith("{")]
    summary = json.loads(lines[-1]) if lines else {}
    src = sorted(glob.glob(os.path.join(shots, "src", "*.png")))
    out = sorted(glob.glob(os.path.join(shots, "out", "*.png")))
    pages = [render.page_similarity(s, o, "width", summary.get("dpi", 50))
             for s, o in zip(src, out)]
    # A page the tool did not produce scores nothing.
    pages += [{m: 0.0 for m in METRICS}] * max(0, len(src) - len(out))
    return pages


def fmt(v):
    return f"{v:6.3f}" if isinstance(v, (int, float)) else f"{'-':>6}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default="/tmp/veldar-html-fidelity")
    parser.add_argument("--max-pages", type=int, default=5)
    parser.add_argument("pdfs", nargs="*")
    a = parser.parse_args()
    binary = os.path.join(os.environ.get("VELDAR_BUILD_DIR", os.path.join(ROOT, "build")),
                          "bin", "veldar-convert")
    pdfs = a.pdfs or ([os.path.join(CORPUS, s) for s in SAMPLE] +
                      [os.path.join(EVAL, "fixtures", f) for f in FIXTURES])
    commands = tools(binary)
    every = {t: [] for t in commands}
    for pdf in pdfs:
        stem = os.path.splitext(os.path.basename(pdf))[0]
        folder = os.path.join(a.out, stem)
        os.makedirs(folder, exist_ok=True)
        per_tool = {}
        for tool, command in commands.items():
            site = os.path.join(folder, tool)
            shutil.rmtree(site, ignore_errors=True)
            subprocess.run(command(pdf, site), capture_output=True)
            per_tool[tool] = page_scores(pdf, site, site + ".shots", a.max_pages)
            every[tool] += per_tool[tool]
        print(f"\n{stem}\n")
        print("| page | " + " | ".join(f"{t} {m}" for t in commands for m in METRICS) + " |")
        print("|---:|" + "---:|" * (len(commands) * len(METRICS)))
        rows = max(len(p) for p in per_tool.values())
        for i in range(rows):
            cells = [fmt(per_tool[t][i][m]) if i < len(per_tool[t]) else fmt(None)
                     for t in commands for m in METRICS]
            print(f"| {i + 1} | " + " | ".join(cells) + " |", flush=True)
    print("\nmedian page over all files\n")
    print("| tool | pages | " + " | ".join(METRICS) + " |")
    print("|---|---:|" + "---:|" * len(METRICS))
    for tool, pages in every.items():
        medians = [statistics.median(p[m] for p in pages) if pages else None for m in METRICS]
        print(f"| {tool} | {len(pages)} | " + " | ".join(fmt(v) for v in medians) + " |")


if __name__ == "__main__":
    sys.exit(main())
