#!/usr/bin/python3
"""How faithful our Office output is beside a peer's, file by file.

  bench/fidelity.py [--to pptx|docx] [--peer TOOL] [--out DIR] [PDF...]

For every PDF: veldar-convert writes the document, the peer (an eval baseline, LibreOffice's
own import by default) writes its own; both are rendered back to pages through LibreOffice and
scored against the source with ../shared/eval/score.py (visual: layout F1 and ink SSIM over
the first 10 pages; text: word F1 and edit similarity). Prints one row per file and tool, then
the medians over files, and the median page's layout F1 over every page scored. Without PDFs
it takes a sample of ../shared/corpus. Run by hand; it takes minutes.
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
PEERS = {"pptx": "lo_impress", "docx": "lo_writer"}
SAMPLE = [
    "text/pdfbox__cweb.pdf",
    "layout/pdfjs__tracemonkey.pdf",
    "layout/pysamples__multicolumn.pdf",
    "layout/pdf2docx__demo.pdf",
    "layout/pypdf__side-by-side-subfig.pdf",
    "layout/pysamples__google-doc-document.pdf",
    "tables/icdar2013__eu-004.pdf",
    "tables/camelot__12s0324.pdf",
    "images/pdf2docx__demo-image.pdf",
    "images/pdf2docx__demo-issue-340.pdf",
    "text/pdf2docx__demo-text.pdf",
    "text/pdfbox__FC60_Times.pdf",
    "special/cjk/pdfminer__simple3.pdf",
    "special/cjk/pypdf__multilang.pdf",
    "special/rotated/pdfbox__rotation.pdf",
    "special/scanned/ocrmypdf__linn.pdf",
]
METRICS = [("visual", "layout_f1"), ("visual", "ssim_ink"), ("text", "word_f1"),
           ("text", "edit_sim")]


def pdfs_of(path):
    if os.path.isdir(path):
        return sorted(os.path.join(path, f) for f in os.listdir(path) if f.endswith(".pdf"))
    return [path]


def score(kind, output, pdf, env):
    args = ["/usr/bin/python3", os.path.join(EVAL, "score.py"), kind, output, "--src", pdf]
    keep = output + ".pages"
    if kind == "visual":
        shutil.rmtree(keep, ignore_errors=True)
        args += ["--keep", keep]
    run = subprocess.run(args, capture_output=True, text=True, env=env)
    lines = [l for l in run.stdout.splitlines() if l.startswith("{")]
    row = json.loads(lines[-1]) if lines else {}
    if kind == "visual":
        row["page_layout_f1"] = page_layout_f1(keep)
        shutil.rmtree(keep, ignore_errors=True)
    return row


def page_layout_f1(keep):
    """Layout F1 of every page pair the visual score rendered into `keep`."""
    sys.path.insert(0, EVAL)
    import render
    pages = lambda side: sorted(glob.glob(os.path.join(keep, side, "*.png")))
    return [render.page_similarity(s, o)["layout_f1"]
            for s, o in zip(pages("src"), pages("out"))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--to", default="pptx", choices=sorted(PEERS))
    parser.add_argument("--peer", help="an eval baseline, or 'none' to score only our output "
                        "(two builds side by side: run twice with VELDAR_BUILD_DIR)")
    parser.add_argument("--out", default="/tmp/veldar-fidelity")
    parser.add_argument("pdfs", nargs="*")
    a = parser.parse_args()
    peer = a.peer or PEERS[a.to]
    tools = ("veldar",) if peer == "none" else ("veldar", peer)
    binary = os.path.join(os.environ.get("VELDAR_BUILD_DIR", os.path.join(ROOT, "build")),
                          "bin", "veldar-convert")
    pdfs = [p for arg in (a.pdfs or [os.path.join(CORPUS, s) for s in SAMPLE])
            for p in pdfs_of(arg)]
    # LibreOffice profiles of our own: two processes must never share one.
    env = dict(os.environ, EVAL_LO_PROFILE=os.path.join(a.out, "lo-render"),
               EVAL_LO_BASELINE_PROFILE=os.path.join(a.out, "lo-peer"))
    os.makedirs(a.out, exist_ok=True)
    results = {tool: [] for tool in tools}
    pages = {tool: [] for tool in tools}
    print(f"{'file':42} {'tool':11} " + " ".join(f"{m:>9}" for _, m in METRICS))
    for pdf in pdfs:
        stem = os.path.splitext(os.path.basename(pdf))[0]
        folder = os.path.join(a.out, stem)
        os.makedirs(folder, exist_ok=True)
        ours = os.path.join(folder, "veldar." + a.to)
        subprocess.run([binary, pdf, "--to", a.to, "-o", ours, "--quiet"], capture_output=True)
        # The peer's scores stay valid while its output does: a second run reuses them.
        cache = os.path.join(folder, peer + ".scores.json")
        theirs = None
        if os.path.exists(cache):
            with open(cache) as f:
                if "page_layout_f1" not in json.load(f):
                    os.remove(cache)
        if peer != "none" and not os.path.exists(cache):
            run = subprocess.run(["/usr/bin/python3", os.path.join(EVAL, "baselines.py"), pdf,
                                  folder, "--only", peer], capture_output=True, text=True, env=env)
            theirs = next((json.loads(l)["output"] for l in run.stdout.splitlines()
                           if l.startswith("{")), "")
        for tool, output in zip(tools, (ours, theirs)):
            row = {}
            if tool == peer and output is None:
                with open(cache) as f:
                    row = json.load(f)
            elif output and os.path.exists(output):
                for kind in ("visual", "text"):
                    row.update(score(kind, output, pdf, env))
            if tool == peer and output is not None:
                with open(cache, "w") as f:
                    json.dump(row, f)
            values = [row.get(m) for _, m in METRICS]
            results[tool].append(values)
            pages[tool] += row.get("page_layout_f1", [])
            print(f"{stem[:42]:42} {tool[:11]:11} "
                  + " ".join(f"{v:>9.3f}" if isinstance(v, (int, float)) else f"{'-':>9}"
                             for v in values), flush=True)
    print()
    for tool, rows in results.items():
        medians = []
        for i in range(len(METRICS)):
            xs = [r[i] for r in rows if isinstance(r[i], (int, float))]
            medians.append(f"{statistics.median(xs):>9.3f}" if xs else f"{'-':>9}")
        print(f"{'median':42} {tool[:11]:11} " + " ".join(medians))
    for tool, values in pages.items():
        if values:
            print(f"{'median page (layout_f1)':42} {tool[:11]:11} "
                  f"{statistics.median(values):>9.3f}  over {len(values)} pages")


if __name__ == "__main__":
    sys.exit(main())
