#!/usr/bin/env python3
"""Converts damaged copies of real PDFs to txt and docx and checks that the converter holds up.

    scripts/mutation-sweep.py --converter build/bin/veldar-convert --corpus ../shared/corpus
                              [--files 12] [--mutants 6] [--seed 1] [--jobs 2]

Each of the smallest --files PDFs of the corpus yields --mutants copies: bytes flipped, the
file cut short, numbers broken (huge, negative, fractional, missing). Every copy is converted
to both formats over an earlier output. A conversion must end by itself within the time the
converter's own limits allow, with an exit status of its own (no signal), no sanitizer report,
and, when it fails, the earlier output untouched and no other file left beside it.
Exit status 0 when every conversion held, 1 otherwise (each fault printed).
"""
import argparse
import collections
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

FORMATS = ("txt", "docx")
EARLIER = b"an earlier output that a failed conversion must leave as it was\n"
# The converter's own limits for the sweep; the process gets this long before it counts as hung.
PAGE_SECONDS = 20
MEMORY_MB = 1024
HANG_SECONDS = 120
# Statuses the converter documents: converted, password missing, failed, cannot open.
KNOWN_STATUSES = {0, 1, 2, 3}
SANITIZER = re.compile(rb"ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer")
NUMBER = re.compile(rb"(?<![A-Za-z#/])-?\d+(\.\d+)?")
BROKEN_NUMBERS = [b"99999999999", b"-1", b"0", b"2147483648", b"1e308", b"-.5", b"4294967295", b""]


def flip_bytes(data, rng):
    out = bytearray(data)
    for _ in range(max(1, len(out) // 2000)):
        out[rng.randrange(len(out))] ^= 1 << rng.randrange(8)
    return bytes(out)


def truncate(data, rng):
    return data[: rng.randrange(1, max(2, len(data)))]


def break_numbers(data, rng):
    spans = [m.span() for m in NUMBER.finditer(data)]
    if not spans:
        return flip_bytes(data, rng)
    out = bytearray(data)
    # From the end, so earlier spans keep their offsets.
    for start, end in sorted(rng.sample(spans, min(len(spans), 20)), reverse=True):
        out[start:end] = rng.choice(BROKEN_NUMBERS)
    return bytes(out)


MUTATIONS = (flip_bytes, truncate, break_numbers)


def smallest_pdfs(corpus, count):
    found = []
    for folder, _, names in os.walk(corpus):
        found += [os.path.join(folder, n) for n in names if n.lower().endswith(".pdf")]
    return sorted(found, key=lambda p: (os.path.getsize(p), p))[:count]


STATUSES = collections.Counter()


def convert(converter, source, fmt):
    """Runs one conversion over an earlier output; returns a fault, or None when it held."""
    folder = os.path.dirname(source)
    output = os.path.join(folder, "out." + fmt)
    with open(output, "wb") as f:
        f.write(EARLIER)
    before = set(os.listdir(folder))
    try:
        run = subprocess.run(
            [converter, source, "--to", fmt, "-o", output, "-q",
             "--page-time-limit", str(PAGE_SECONDS), "--memory-limit", str(MEMORY_MB)],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
            timeout=HANG_SECONDS)
    except subprocess.TimeoutExpired:
        return "hangs"
    STATUSES[run.returncode] += 1
    if SANITIZER.search(run.stderr):
        return "sanitizer report:\n" + run.stderr.decode(errors="replace")[-3000:]
    if run.returncode not in KNOWN_STATUSES:
        return "ends with status %d: %s" % (run.returncode, run.stderr.decode(errors="replace")[-500:])
    if set(os.listdir(folder)) != before:
        return "leaves %s" % sorted(set(os.listdir(folder)) ^ before)
    if run.returncode != 0:
        with open(output, "rb") as f:
            if f.read() != EARLIER:
                return "fails (status %d) and changes the earlier output" % run.returncode
    return None


def sweep_one(converter, pdf, index, mutation, seed, scratch):
    rng = random.Random("%d:%s:%d" % (seed, os.path.basename(pdf), index))
    with open(pdf, "rb") as f:
        data = mutation(f.read(), rng)
    folder = tempfile.mkdtemp(dir=scratch)
    source = os.path.join(folder, "in.pdf")
    with open(source, "wb") as f:
        f.write(data)
    faults = []
    for fmt in FORMATS:
        fault = convert(converter, source, fmt)
        if fault:
            kept = os.path.join(scratch, "fault-%s-%d-%s.pdf" % (os.path.basename(pdf), index, fmt))
            shutil.copy(source, kept)
            faults.append("%s, %s #%d to %s %s (input kept as %s)" %
                          (pdf, mutation.__name__, index, fmt, fault, kept))
    shutil.rmtree(folder)
    return faults


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--converter", required=True)
    ap.add_argument("--corpus", required=True)
    ap.add_argument("--files", type=int, default=12)
    ap.add_argument("--mutants", type=int, default=6)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--keep", help="folder for the inputs of faults (default: a temporary one)")
    args = ap.parse_args()
    pdfs = smallest_pdfs(args.corpus, args.files)
    if not pdfs:
        print("no PDF under %s: nothing to sweep" % args.corpus)
        return 0
    scratch = args.keep or tempfile.mkdtemp(prefix="mutation-sweep-")
    os.makedirs(scratch, exist_ok=True)
    tasks = [(pdf, i, MUTATIONS[i % len(MUTATIONS)]) for pdf in pdfs for i in range(args.mutants)]
    faults = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for result in pool.map(lambda t: sweep_one(args.converter, t[0], t[1], t[2], args.seed,
                                                   scratch), tasks):
            faults += result
    for fault in faults:
        print("FAULT:", fault)
    print("%d damaged files, %d conversions, %d faults; exit statuses: %s" %
          (len(tasks), len(tasks) * len(FORMATS), len(faults),
           ", ".join("%d × %d" % (n, s) for s, n in sorted(STATUSES.items()))))
    if not faults and not args.keep:
        shutil.rmtree(scratch)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
