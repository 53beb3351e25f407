#!/usr/bin/env bash
# Converts every PDF of the shared corpus to EPUB in both modes (text and images; each page
# as one picture) and runs epubcheck on each book: one line per book, then the totals of
# fatal errors, errors and warnings per mode. Too slow for CI (a JVM per book).
# Usage: bench/epubcheck.sh [PDF...]   (needs a build: scripts/build.sh; epubcheck installed)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${VELDAR_BUILD_DIR:-$root/build}/bin/veldar-convert"
corpus="$root/../shared/corpus"
jar=/usr/share/java/epubcheck.jar
[ -x "$bin" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }
[ -f "$jar" ] || { echo "epubcheck is not installed (apt-get install epubcheck)" >&2; exit 1; }
[ $# -eq 0 ] && mapfile -t files < <(find "$corpus" -name '*.pdf' | sort) || files=("$@")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

declare -A books fatals errors warnings failed
printf '%-8s %-60s %6s %6s %8s\n' mode file fatal error warning
for mode in text pages; do
  flag=(); [ "$mode" = pages ] && flag=(--epub-page-images)
  for pdf in "${files[@]}"; do
    out="$work/book.epub"
    rm -f "$out"
    if ! "$bin" "$pdf" --to epub "${flag[@]}" -o "$out" --quiet </dev/null >/dev/null 2>&1; then
      failed[$mode]=$(( ${failed[$mode]:-0} + 1 ))
      printf '%-8s %-60s %s\n' "$mode" "${pdf#$corpus/}" "not converted"
      continue
    fi
    report="$(java -jar "$jar" "$out" 2>&1)"
    read -r f e w < <(sed -nE 's/^Messages: ([0-9]+) fatals? \/ ([0-9]+) errors? \/ ([0-9]+) warnings?.*/\1 \2 \3/p' <<<"$report")
    f=${f:-0} e=${e:-0} w=${w:-0}
    books[$mode]=$(( ${books[$mode]:-0} + 1 ))
    fatals[$mode]=$(( ${fatals[$mode]:-0} + f ))
    errors[$mode]=$(( ${errors[$mode]:-0} + e ))
    warnings[$mode]=$(( ${warnings[$mode]:-0} + w ))
    printf '%-8s %-60s %6d %6d %8d\n' "$mode" "${pdf#$corpus/}" "$f" "$e" "$w"
    [ $((f + e)) -gt 0 ] && grep -E '^(FATAL|ERROR)' <<<"$report" | head -3 | sed 's/^/    /'
  done
done
echo
for mode in text pages; do
  printf 'total %-6s books %d, not converted %d, fatal %d, errors %d, warnings %d\n' "$mode" \
    "${books[$mode]:-0}" "${failed[$mode]:-0}" "${fatals[$mode]:-0}" "${errors[$mode]:-0}" \
    "${warnings[$mode]:-0}"
done
