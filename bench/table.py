#!/usr/bin/python3
"""Reads bench.py's JSON lines on stdin and prints them as a table."""
import json
import sys

rows = [json.loads(line) for line in sys.stdin if line.startswith("{")]
print(f"{'file':44} {'tool':18} {'pages':>5} {'s/page':>8} {'pages/s':>8} {'ratio':>6} {'RSS MiB':>8}")
for r in rows:
    name = r["pdf"].split("/")[-1][:44]
    if "skipped" in r:
        print(f"{name:44} {r['tool']:18} skipped: {r['skipped']}")
        continue
    spp = r.get("per_page_s") or 0
    pps = 1 / spp if spp else 0
    print(f"{name:44} {r['tool']:18} {r.get('pages', 0):>5} {spp:>8.4f} {pps:>8.1f} "
          f"{r.get('ratio_to_ref') or 0:>6.2f} {r.get('peak_rss_mb') or 0:>8.1f}"
          + ("" if r.get("ok", True) else "  (output not ok)"))
