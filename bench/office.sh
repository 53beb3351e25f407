#!/usr/bin/env bash
# Speed and memory of one Office target beside `mutool draw -r 300` (the rendering every page
# needs, the reference, ratio 1.00) and its peers, all in one run (median of 3 unless
# BENCH_REPEAT says otherwise, peak RSS). The default files are the longest documents of the
# shared corpus; the first is its longest.
# Usage: bench/office.sh FORMAT PEERS [PDF...]      (needs a build: scripts/build.sh)
#   FORMAT: docx or pptx; PEERS: the harness's tools to run beside it, comma-separated.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${VELDAR_BUILD_DIR:-$root/build}/bin/veldar-convert"
eval_dir="$root/../shared/eval"
corpus="$root/../shared/corpus"
format="$1" peers="$2"
shift 2
[ -x "$bin" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }
if [ $# -eq 0 ]; then
  set -- "$corpus/text/pdfbox__cweb.pdf" "$corpus/tables/icdar2013__eu-004.pdf" \
         "$corpus/layout/pdfjs__tracemonkey.pdf" "$corpus/images/pdf2docx__demo-issue-340.pdf"
fi
/usr/bin/python3 "$eval_dir/bench.py" "$@" --repeat "${BENCH_REPEAT:-3}" \
  --only "veldar_$format,mutool_png300,$peers" \
  --tool "veldar_$format:$format:$bin {pdf} --to $format -o {out} --quiet" |
  /usr/bin/python3 "$root/bench/table.py"
