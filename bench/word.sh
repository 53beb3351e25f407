#!/usr/bin/env bash
# Word target speed and memory beside `mutool draw -r 300` (the rendering every page needs,
# the reference, ratio 1.00), LibreOffice's PDF import and `mutool convert -F docx`, all in
# one run (median of 3 unless BENCH_REPEAT says otherwise, peak RSS). The default files are
# the longest documents of the shared corpus; the first is its longest.
# Usage: bench/word.sh [PDF...]      (needs a build: scripts/build.sh)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
if [ $# -eq 0 ]; then
  set -- "$corpus/text/pdfbox__cweb.pdf" "$corpus/tables/icdar2013__eu-004.pdf" \
         "$corpus/layout/pdfjs__tracemonkey.pdf" "$corpus/images/pdf2docx__demo-issue-340.pdf"
fi
/usr/bin/python3 "$eval_dir/bench.py" "$@" --repeat "${BENCH_REPEAT:-3}" \
  --only veldar_docx,mutool_png300,mutool,lo_writer \
  --tool "veldar_docx:docx:$bin {pdf} --to docx -o {out} --quiet" | /usr/bin/python3 "$root/bench/table.py"
