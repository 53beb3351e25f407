#!/usr/bin/env bash
# Excel target speed and memory beside `mutool draw -r 300` (the rendering every page needs,
# the reference, ratio 1.00) and the naive layout floor of the eval baselines, all in one run
# (median of 3 unless BENCH_REPEAT says otherwise, peak RSS). The default files are the
# longest documents of the shared corpus and its longest table file; the first is its longest.
# Usage: bench/excel.sh [PDF...]      (needs a build: scripts/build.sh)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
if [ $# -eq 0 ]; then
  set -- "$corpus/text/pdfbox__cweb.pdf" "$corpus/tables/icdar2013__eu-004.pdf" \
         "$corpus/tables/icdar2013__us-025.pdf"
fi
/usr/bin/python3 "$eval_dir/bench.py" "$@" --repeat "${BENCH_REPEAT:-3}" \
  --only veldar_xlsx,veldar_xlsx_format,mutool_png300,naive_layout \
  --tool "veldar_xlsx:xlsx:$bin {pdf} --to xlsx -o {out} --quiet" \
  --tool "veldar_xlsx_format:xlsx:$bin {pdf} --to xlsx -o {out} --quiet --excel-keep-format" |
  /usr/bin/python3 "$root/bench/table.py"
