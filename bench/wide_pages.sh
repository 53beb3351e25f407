#!/usr/bin/env bash
# The PowerPoint and HTML targets on pages nobody tuned on: the first 3 pages of every PDF of
# ../shared/wide, scored beside the peers in the same run (fidelity.py: LibreOffice's import
# into Impress; html_fidelity.py: pdftohtml -c and mutool convert -F html). Prints both
# tables; the median page's layout F1 is the figure to set beside the peers'.
#
#   bench/wide_pages.sh [OUT_DIR]      (default /tmp/veldar-wide-pages; takes hours on 2 cores)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
wide="$here/../../shared/wide"
out="${1:-/tmp/veldar-wide-pages}"
pages="$out/pages"
mkdir -p "$pages"
# Files that need a password are left out: the peers cannot be given one alike.
for pdf in "$wide"/*.pdf; do
  cut="$pages/$(basename "$pdf")"
  [ -s "$cut" ] && continue
  count="$(qpdf --show-npages "$pdf" 2>/dev/null)" || continue
  qpdf --warning-exit-0 --empty --pages "$pdf" "1-$((count < 3 ? count : 3))" -- "$cut" 2>/dev/null || rm -f "$cut"
done
echo "== PowerPoint (first 3 pages of $(ls "$pages"/*.pdf | wc -l) files)"
"$here/fidelity.py" --to pptx --out "$out/pptx" "$pages"/*.pdf
echo "== HTML"
"$here/html_fidelity.py" --max-pages 3 --out "$out/html" "$pages"/*.pdf
