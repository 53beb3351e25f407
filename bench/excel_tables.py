#!/usr/bin/python3
"""Table accuracy of the Excel target on the shared corpus, beside the naive layout floor.

For every PDF of ../shared/corpus/tables with expected CSVs, converts it with veldar-convert
(default options, and with --excel-keep-format) and with the eval's naive layout baseline,
scores each expected table with `score.py table`, and prints cell_exact per table, then the
medians over the ruled (lattice) tables and over all tables.

Usage: bench/excel_tables.py [--build DIR] [--out DIR] [--tools LIST] [--match TEXT]
"""
import argparse
import glob
import json
import os
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EVAL = os.path.join(ROOT, "..", "shared", "eval")
TABLES = os.path.join(ROOT, "..", "shared", "corpus", "tables")

# Tables drawn with ruling lines (lattice): what their upstream tests and notes say.
RULED = ("tabula__spanning_cells", "tabula__twotables", "tabula__frx_2012_disclosure",
         "tabula__spreadsheet_no_bounding_frame", "camelot__anticlockwise_table_1",
         "camelot__background_lines_1", "camelot__twotables_2", "camelot__split_text_lattice",
         "pdf2docx__demo-table")


def convert(tool, pdf, out, build):
    if tool == "naive":
        cmd = ["/usr/bin/python3", os.path.join(EVAL, "baselines.py"), "--layout-to-xlsx", pdf, out]
    else:
        cmd = [os.path.join(build, "bin", "veldar-convert"), pdf, "--to", "xlsx", "-o", out, "--quiet"]
        if tool == "format":
            cmd.append("--excel-keep-format")
    return subprocess.run(cmd, capture_output=True, timeout=600).returncode == 0


def score(xlsx, csv):
    r = subprocess.run(["/usr/bin/python3", os.path.join(EVAL, "score.py"), "table", xlsx, "--gt", csv],
                       capture_output=True, text=True, timeout=600)
    for line in r.stdout.splitlines():
        if line.startswith("{"):
            return json.loads(line).get("cell_exact")
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--out", default="/tmp/veldar-excel-tables")
    ap.add_argument("--tools", default="default,format,naive",
                    help="which of default, format (--excel-keep-format) and naive to run")
    ap.add_argument("--match", default="", help="only PDFs whose name contains this")
    ap.add_argument("--keep-naive", action="store_true",
                    help="reuse the naive baseline's workbooks of an earlier run")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    tools = tuple(args.tools.split(","))
    rows = []
    for pdf in sorted(glob.glob(os.path.join(TABLES, "*.pdf"))):
        stem = os.path.basename(pdf)[:-4]
        if args.match not in stem:
            continue
        csvs = sorted(glob.glob(os.path.join(TABLES, stem + ".*expected.csv")) +
                      glob.glob(os.path.join(TABLES, stem + ".expected.csv")))
        csvs = sorted(set(csvs))
        if not csvs:
            continue
        outs = {}
        for tool in tools:
            out = os.path.join(args.out, f"{stem}.{tool}.xlsx")
            if tool == "naive" and args.keep_naive and os.path.exists(out):
                outs[tool] = out
                continue
            outs[tool] = out if convert(tool, pdf, out, args.build) else None
        for csv in csvs:
            row = {"table": os.path.basename(csv).replace(".expected.csv", ""),
                   "ruled": stem in RULED}
            for tool in tools:
                row[tool] = score(outs[tool], csv) if outs[tool] else None
            rows.append(row)
            print(f"{row['table']:45} {'ruled' if row['ruled'] else '     '} " +
                  " ".join(f"{tool}={row[tool] if row[tool] is not None else 'fail':<6}"
                           for tool in tools), flush=True)

    def median(tool, only_ruled):
        values = [r[tool] or 0.0 for r in rows if r["ruled"] or not only_ruled]
        return statistics.median(values) if values else float("nan")

    print(f"\n{'median cell_exact':30} " + " ".join(f"{t:>8}" for t in tools))
    for label, only in (("ruled tables", True), ("all tables", False)):
        n = sum(1 for r in rows if r["ruled"] or not only)
        print(f"{label + f' ({n})':30} " + " ".join(f"{median(t, only):8.3f}" for t in tools))
    json.dump(rows, open(os.path.join(args.out, "scores.json"), "w"), indent=1)


if __name__ == "__main__":
    sys.exit(main())
