#!/usr/bin/python3
"""OCR accuracy and speed beside the `tesseract` program, all in one run.

Image files (the corpus's ocr/ folder, ground truth beside each picture): our mode 128
(`veldar-convert IMAGE --to ocr`, by default and with --ocr-accurate) against
`tesseract IMAGE OUT` on the original picture, same language; and, to show what the 1200-pixel
shrink costs by itself, `tesseract` on a copy shrunk the way we shrink (nearest pixel, longer
side 1200). Then every picture turned by 90, 180 and 270 degrees: our F1 on the turned copy
as a share of ours on the upright one (goal >= 0.95), beside `tesseract` on the same copy.
Word F1 and edit similarity come from the eval harness (`score.py text`), seconds are wall
time (median of --repeat runs).

Scanned PDFs (special/scanned): our text and Word outputs with OCR on (by default and with
--ocr-accurate) against `pdftoppm -r 300` + `tesseract` per page; F1 against the corpus's
reference where it has one, the Word document's visual score against the source page, and
the words left in the Word document's pictures: `tesseract` run on every picture of the
document, its words as a share of the words the peer reads on the pages (goal <= 0.10).

Usage: bench/ocr_accuracy.py [--repeat N] [--no-scanned] [--no-images] [--no-turned]
       [--out DIR]
"""
import argparse
import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BIN = Path(os.environ.get("VELDAR_BUILD_DIR", ROOT / "build")) / "bin" / "veldar-convert"
EVAL = ROOT.parent / "shared" / "eval"
CORPUS = ROOT.parent / "shared" / "corpus"
IMAGE_SUFFIXES = {".png", ".jpg", ".jpeg", ".bmp", ".gif", ".tif", ".tiff"}
MAX_SIDE = 1200
# Language of the scanned documents that are not English.
LANGUAGES = {"ocrmypdf__francais": "fra"}
# Scans whose reference text lies beside another file (the corpus README says which).
REFERENCES = {"ocrmypdf__skew": CORPUS / "special" / "scanned" / "ocrmypdf__linn.approx.txt"}


CPU_TIMES = {}


def cpu_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(cmd, repeat):
    """Median wall seconds; the median processor seconds go to CPU_TIMES (a busy machine
    stretches the wall time of both tools, not their processor time)."""
    times, cpu = [], []
    for _ in range(repeat):
        start, start_cpu = time.perf_counter(), cpu_seconds()
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        times.append(time.perf_counter() - start)
        cpu.append(cpu_seconds() - start_cpu)
        if done.returncode != 0:
            sys.stderr.write(f"{' '.join(map(str, cmd))}: {done.stderr.decode(errors='replace')}\n")
            return None
    CPU_TIMES[tuple(map(str, cmd))] = statistics.median(cpu)
    return statistics.median(times)


def score(kind, output, **ref):
    args = [sys.executable, str(EVAL / "score.py"), kind, str(output)]
    for key, value in ref.items():
        args += [f"--{key}", str(value)]
    done = subprocess.run(args, capture_output=True, text=True)
    try:
        return json.loads(done.stdout.strip().splitlines()[-1])
    except (IndexError, json.JSONDecodeError):
        return {}


def truth_of(image):
    for suffix in (".gt.txt", ".approx.txt"):
        candidate = image.with_name(image.stem + suffix)
        if candidate.exists():
            return candidate
    return None


def shrunk_copy(image, folder):
    from PIL import Image
    picture = Image.open(image)
    w, h = picture.size
    if max(w, h) <= MAX_SIDE:
        return image
    size = (MAX_SIDE, h * MAX_SIDE // w) if w >= h else (w * MAX_SIDE // h, MAX_SIDE)
    copy = folder / (image.stem + "_1200.png")
    picture.convert("L" if picture.mode in ("1", "L", "P") else "RGB").resize(
        size, Image.NEAREST).save(copy)
    return copy


def fmt(value, digits=3):
    return "-" if value is None else f"{value:.{digits}f}"


def words_in(path):
    text = Path(path).read_text(encoding="utf-8", errors="replace") if Path(path).exists() else ""
    return [w for w in text.split() if any(c.isalnum() for c in w)]


def words_left_in_pictures(docx, folder, lang):
    """The words `tesseract` still reads in the pictures of a Word document."""
    count = 0
    with zipfile.ZipFile(docx) as package:
        for name in package.namelist():
            if not name.startswith("word/media/"):
                continue
            picture = folder / Path(name).name
            picture.write_bytes(package.read(name))
            done = subprocess.run(["tesseract", picture, "stdout", "-l", lang],
                                  capture_output=True, text=True)
            count += len([w for w in done.stdout.split() if any(c.isalnum() for c in w)])
    return count


def bench_images(out, repeat):
    rows = []
    for image in sorted(p for p in (CORPUS / "ocr").iterdir() if p.suffix.lower() in IMAGE_SUFFIXES):
        truth = truth_of(image)
        lang = LANGUAGES.get(image.stem, "eng")
        ours = out / f"{image.stem}.ours.txt"
        accurate = out / f"{image.stem}.accurate.txt"
        peer = out / f"{image.stem}.tesseract"
        small = out / f"{image.stem}.tesseract1200"
        ours_cmd = [BIN, image, "--to", "ocr", "--lang", lang, "-o", ours, "--quiet"]
        accurate_cmd = [BIN, image, "--to", "ocr", "--lang", lang, "--ocr-accurate", "-o",
                        accurate, "--quiet"]
        peer_cmd = ["tesseract", image, peer, "-l", lang]
        t_ours = timed(ours_cmd, repeat)
        t_accurate = timed(accurate_cmd, repeat)
        t_peer = timed(peer_cmd, repeat)
        copy = shrunk_copy(image, out)
        if copy != image:
            timed(["tesseract", copy, small, "-l", lang], 1)
        row = {"image": image.name, "lang": lang, "t_ours": t_ours, "t_peer": t_peer,
               "t_accurate": t_accurate,
               "cpu_ours": CPU_TIMES.get(tuple(map(str, ours_cmd))),
               "cpu_peer": CPU_TIMES.get(tuple(map(str, peer_cmd))),
               "truth": truth.name if truth else None}
        if truth:
            # tesseract adds ".txt" to the name it is given.
            for key, path in (("ours", ours), ("accurate", accurate), ("peer", Path(f"{peer}.txt")),
                              ("small", Path(f"{small}.txt") if copy != image else None)):
                s = score("text", path, gt=truth) if path and path.exists() else {}
                row[f"f1_{key}"] = s.get("word_f1")
                row[f"edit_{key}"] = s.get("edit_sim")
        rows.append(row)
        print(json.dumps(row), file=sys.stderr)
    return rows


def bench_turned(out):
    """Each picture with a ground truth turned by 90, 180 and 270 degrees."""
    from PIL import Image
    rows = []
    for image in sorted(p for p in (CORPUS / "ocr").iterdir() if p.suffix.lower() in IMAGE_SUFFIXES):
        truth = truth_of(image)
        if not truth or "rotated" in image.stem:
            continue
        lang = LANGUAGES.get(image.stem, "eng")
        upright = out / f"{image.stem}.ours.txt"
        if not upright.exists():
            subprocess.run([BIN, image, "--to", "ocr", "--lang", lang, "-o", upright, "--quiet"])
        base = score("text", upright, gt=truth).get("word_f1")
        for turn in (90, 180, 270):
            copy = out / f"{image.stem}.turned{turn}.png"
            picture = Image.open(image)
            picture.convert("L" if picture.mode in ("1", "L", "P") else "RGB").rotate(
                -turn, expand=True).save(copy)
            ours = out / f"{image.stem}.turned{turn}.ours.txt"
            peer = out / f"{image.stem}.turned{turn}.tesseract"
            t_ours = timed([BIN, copy, "--to", "ocr", "--lang", lang, "-o", ours, "--quiet"], 1)
            timed(["tesseract", copy, peer, "-l", lang], 1)
            f1 = score("text", ours, gt=truth).get("word_f1") if ours.exists() else None
            f1_peer = score("text", Path(f"{peer}.txt"), gt=truth).get("word_f1")
            row = {"image": image.name, "turn": turn, "f1_upright": base, "f1_turned": f1,
                   "f1_peer_turned": f1_peer, "t_ours": t_ours}
            rows.append(row)
            print(json.dumps(row), file=sys.stderr)
    return rows


def report_turned(rows):
    print("\n## Turned pictures (mode 128): F1 turned as a share of F1 upright (goal >= 0.95)\n")
    print("| image | turn | F1 upright | F1 turned | share | F1 tesseract turned | s ours |")
    print("|---|---|---|---|---|---|---|")
    shares = []
    for r in rows:
        share = r["f1_turned"] / r["f1_upright"] if r.get("f1_turned") is not None and r.get(
            "f1_upright") else None
        if share is not None:
            shares.append(share)
        print(f"| {r['image']} | {r['turn']} | {fmt(r.get('f1_upright'))} "
              f"| {fmt(r.get('f1_turned'))} | {fmt(share, 2)} | {fmt(r.get('f1_peer_turned'))} "
              f"| {fmt(r['t_ours'], 2)} |")
    if shares:
        print(f"\nLowest share {min(shares):.2f}, median {statistics.median(shares):.2f}")


def bench_scanned(out, repeat):
    rows = []
    for pdf in sorted((CORPUS / "special" / "scanned").glob("*.pdf")):
        lang = LANGUAGES.get(pdf.stem, "eng")
        pages = int(subprocess.run(["qpdf", "--show-npages", pdf], capture_output=True,
                                   text=True).stdout.strip() or 1)
        txt = out / f"{pdf.stem}.ours.txt"
        docx = out / f"{pdf.stem}.ours.docx"
        accurate = out / f"{pdf.stem}.accurate.txt"
        docx_accurate = out / f"{pdf.stem}.accurate.docx"
        t_txt = timed([BIN, pdf, "--to", "txt", "--ocr", "--lang", lang, "-o", txt, "--quiet"],
                      repeat)
        t_accurate = timed([BIN, pdf, "--to", "txt", "--ocr", "--ocr-accurate", "--lang", lang,
                            "-o", accurate, "--quiet"], repeat)
        t_docx = timed([BIN, pdf, "--to", "docx", "--ocr", "--lang", lang, "-o", docx,
                        "--quiet"], 1)
        timed([BIN, pdf, "--to", "docx", "--ocr", "--ocr-accurate", "--lang", lang, "-o",
               docx_accurate, "--quiet"], 1)
        peer = out / f"{pdf.stem}.tesseract.txt"
        pages_dir = out / f"{pdf.stem}.pages"
        pages_dir.mkdir(exist_ok=True)
        script = (f"pdftoppm -r 300 -png '{pdf}' '{pages_dir}/p' && : > '{peer}' && "
                  f"for p in '{pages_dir}'/p*.png; do tesseract \"$p\" stdout -l {lang} "
                  f">> '{peer}' 2>/dev/null; done")
        t_peer = timed(["bash", "-c", script], repeat)
        row = {"pdf": pdf.name, "pages": pages, "lang": lang, "t_txt": t_txt,
               "t_accurate": t_accurate, "t_docx": t_docx, "t_peer": t_peer}
        reference = {"gt": REFERENCES[pdf.stem]} if pdf.stem in REFERENCES else {"src": pdf}
        if "src" in reference and score("text", peer, src=pdf).get("ref_words", 0) == 0:
            # An image-only page has no text of its own to compare with: the peer's reading
            # stands in for the reference.
            reference = {"gt": peer}
        for key, path in (("txt", txt), ("accurate", accurate), ("docx", docx),
                          ("docx_accurate", docx_accurate), ("peer", peer)):
            s = score("text", path, **reference) if path.exists() else {}
            row[f"ref_{key}"] = "tesseract" if reference.get("gt") == peer else s.get("ref")
            row[f"f1_{key}"] = s.get("word_f1")
            row[f"edit_{key}"] = s.get("edit_sim")
        if docx.exists():
            v = score("visual", docx, src=pdf)
            row["ssim_ink_docx"] = v.get("ssim_ink")
            row["layout_f1_docx"] = v.get("layout_f1")
            media = out / f"{pdf.stem}.media"
            media.mkdir(exist_ok=True)
            page_words = len(words_in(peer))
            if page_words:
                row["left_docx"] = words_left_in_pictures(docx, media, lang) / page_words
        rows.append(row)
        print(json.dumps(row), file=sys.stderr)
    return rows


def report_images(rows):
    print("## Image files (mode 128) beside `tesseract IMAGE OUT` on the original\n")
    print("| image | lang | F1 ours | F1 accurate | F1 tesseract | F1 tesseract on 1200-px copy | "
          "edit ours | edit tesseract | s ours | s accurate | s tesseract | time ratio "
          "| accurate ratio | cpu s ours | cpu s tesseract | cpu ratio |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for r in rows:
        ratio = r["t_ours"] / r["t_peer"] if r["t_ours"] and r["t_peer"] else None
        cpu = r["cpu_ours"] / r["cpu_peer"] if r.get("cpu_ours") and r.get("cpu_peer") else None
        accurate = r["t_accurate"] / r["t_peer"] if r.get("t_accurate") and r["t_peer"] else None
        print(f"| {r['image']} | {r['lang']} | {fmt(r.get('f1_ours'))} "
              f"| {fmt(r.get('f1_accurate'))} | {fmt(r.get('f1_peer'))} "
              f"| {fmt(r.get('f1_small'))} | {fmt(r.get('edit_ours'))} "
              f"| {fmt(r.get('edit_peer'))} | {fmt(r['t_ours'], 2)} | {fmt(r.get('t_accurate'), 2)} "
              f"| {fmt(r['t_peer'], 2)} | {fmt(ratio, 2)} | {fmt(accurate, 2)} "
              f"| {fmt(r.get('cpu_ours'), 2)} | {fmt(r.get('cpu_peer'), 2)} | {fmt(cpu, 2)} |")
    scored = [r for r in rows if r.get("f1_ours") is not None and r.get("f1_peer") is not None]
    if scored:
        gaps = [r["f1_peer"] - r["f1_ours"] for r in scored]
        print(f"\nMedian F1: ours {statistics.median(r['f1_ours'] for r in scored):.3f}, "
              f"tesseract {statistics.median(r['f1_peer'] for r in scored):.3f}; "
              f"median gap {statistics.median(gaps):+.3f} (goal <= 0.02)")
        accurate = [r for r in scored if r.get("f1_accurate") is not None]
        if accurate:
            gaps = [r["f1_peer"] - r["f1_accurate"] for r in accurate]
            print(f"Accurate mode: median F1 {statistics.median(r['f1_accurate'] for r in accurate):.3f}; "
                  f"largest gap to tesseract {max(gaps):+.3f} (goal <= 0.01)")
    timed_rows = [r for r in rows if r["t_ours"] and r["t_peer"]]
    if timed_rows:
        ratios = [r["t_ours"] / r["t_peer"] for r in timed_rows]
        print(f"Median time ratio ours/tesseract: {statistics.median(ratios):.2f} (goal <= 1.1)")
    cpu_rows = [r for r in rows if r.get("cpu_ours") and r.get("cpu_peer")]
    if cpu_rows:
        ratios = [r["cpu_ours"] / r["cpu_peer"] for r in cpu_rows]
        print(f"Median processor-time ratio ours/tesseract: {statistics.median(ratios):.2f}")


def report_scanned(rows):
    print("\n## Scanned PDFs with OCR on beside `pdftoppm -r 300` + `tesseract`\n")
    print("| PDF | pages | ref | F1 txt | F1 txt accurate | F1 docx | F1 docx accurate "
          "| F1 tesseract | edit txt | ink SSIM docx | layout F1 docx | words left in docx pictures "
          "| s/page txt | s/page accurate | s/page tesseract | ratio | accurate ratio |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for r in rows:
        per = lambda t: t / r["pages"] if t else None
        ratio = r["t_txt"] / r["t_peer"] if r["t_txt"] and r["t_peer"] else None
        accurate = r["t_accurate"] / r["t_peer"] if r.get("t_accurate") and r["t_peer"] else None
        print(f"| {r['pdf']} | {r['pages']} | {r.get('ref_txt')} | {fmt(r.get('f1_txt'))} "
              f"| {fmt(r.get('f1_accurate'))} | {fmt(r.get('f1_docx'))} "
              f"| {fmt(r.get('f1_docx_accurate'))} | {fmt(r.get('f1_peer'))} "
              f"| {fmt(r.get('edit_txt'))} | {fmt(r.get('ssim_ink_docx'))} "
              f"| {fmt(r.get('layout_f1_docx'))} | {fmt(r.get('left_docx'), 2)} "
              f"| {fmt(per(r['t_txt']), 2)} | {fmt(per(r.get('t_accurate')), 2)} "
              f"| {fmt(per(r['t_peer']), 2)} | {fmt(ratio, 2)} | {fmt(accurate, 2)} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--no-images", action="store_true")
    parser.add_argument("--no-scanned", action="store_true")
    parser.add_argument("--no-turned", action="store_true")
    parser.add_argument("--out", type=Path)
    args = parser.parse_args()
    if not BIN.exists():
        sys.exit(f"build first: {BIN} is missing")
    if not shutil.which("tesseract"):
        sys.exit("the tesseract program is missing: apt-get install tesseract-ocr")
    out = args.out or Path(tempfile.mkdtemp(prefix="veldar_ocr_bench_"))
    out.mkdir(parents=True, exist_ok=True)
    if not args.no_images:
        report_images(bench_images(out, args.repeat))
    if not args.no_turned:
        report_turned(bench_turned(out))
    if not args.no_scanned:
        report_scanned(bench_scanned(out, args.repeat))
    print(f"\nOutputs in {out}")


if __name__ == "__main__":
    main()
