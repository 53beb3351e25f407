#!/usr/bin/env bash
# Text target speed and memory beside pdftotext and `mutool draw -F txt`, on the longest
# text documents of the shared corpus, all in one run (median of 3, peak RSS).
# Usage: bench/text.sh [PDF...]      (needs a build: scripts/build.sh)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
if [ $# -eq 0 ]; then
  set -- "$corpus/text/pdfbox__cweb.pdf" \
         "$corpus/special/cjk/pdf2docx__demo-pdf-convert-txt-remove-footer.pdf" \
         "$corpus/tables/icdar2013__eu-004.pdf" "$corpus/layout/pdfjs__tracemonkey.pdf"
fi
args=()
for pdf in "$@"; do args+=("$pdf"); done
/usr/bin/python3 "$eval_dir/bench.py" "${args[@]}" --repeat 3 --ref-tool mutool_draw_txt \
  --only veldar_txt,mutool_draw_txt,pdftotext \
  --tool "veldar_txt:txt:$bin {pdf} --to txt -o {out} --quiet" \
  --tool "mutool_draw_txt:txt:mutool draw -q -F txt -o {out} {pdf}" | /usr/bin/python3 "$root/bench/table.py"
