#!/usr/bin/env bash
# EPUB target speed and memory beside `mutool draw -r 300` (the rendering every page needs,
# the reference, ratio 1.00) and calibre's ebook-convert when it is installed, in one run
# (median of 3 unless BENCH_REPEAT says otherwise, peak RSS). Both of our modes: text and
# images, and each page as one picture. The default files are the longest documents of the
# shared corpus. BENCH_CALIBRE=0 leaves calibre out (it is slow).
# Usage: bench/epub.sh [PDF...]      (needs a build: scripts/build.sh)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
if [ $# -eq 0 ]; then
  set -- "$corpus/text/pdfbox__cweb.pdf" "$corpus/tables/icdar2013__eu-004.pdf" \
         "$corpus/layout/pdfjs__tracemonkey.pdf" "$corpus/images/pdf2docx__demo-issue-340.pdf"
fi
only=veldar_epub,veldar_epub_pages,mutool_png300
[ "${BENCH_CALIBRE:-1}" = 1 ] && command -v ebook-convert >/dev/null && only="$only,calibre_epub"
/usr/bin/python3 "$eval_dir/bench.py" "$@" --repeat "${BENCH_REPEAT:-3}" --only "$only" \
  --tool "veldar_epub:epub:$bin {pdf} --to epub -o {out} --quiet" \
  --tool "veldar_epub_pages:epub:$bin {pdf} --to epub --epub-page-images -o {out} --quiet" |
  /usr/bin/python3 "$root/bench/table.py"
