#!/usr/bin/env bash
# HTML target speed and memory beside `pdftohtml -c` (frame set over page pictures, the closest
# peer) and `mutool draw -r 120` (the reference, ratio 1.00: one 120 dpi page render, the same
# library and resolution as our page backgrounds), all in one run (median of 3, peak RSS).
# Usage: bench/html.sh [PDF...]      (needs a build: scripts/build.sh)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
if [ $# -eq 0 ]; then
  set -- "$eval_dir/fixtures/h_long_30_pages.pdf" "$corpus/text/pdfbox__cweb.pdf" \
         "$corpus/layout/pdfjs__tracemonkey.pdf" "$corpus/images/pdf2docx__demo-image.pdf" \
         "$corpus/special/cjk/pdf2docx__demo-pdf-convert-txt-remove-footer.pdf"
fi
/usr/bin/python3 "$eval_dir/bench.py" "$@" --repeat 3 --ref-tool mutool_draw_120 \
  --only veldar_html,pdftohtml_c,mutool_draw_120 \
  --tool "veldar_html:html:$bin {pdf} --to html -o {out} --quiet" \
  --tool "mutool_draw_120:images:mkdir -p {out} && mutool draw -q -r 120 -o {out}/page%d.png {pdf}" |
  /usr/bin/python3 "$root/bench/table.py"
