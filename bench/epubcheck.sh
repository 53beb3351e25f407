#!/usr/bin/env bash
# Converts every PDF of the shared corpus to EPUB in both modes (text and images; each page
# as one picture) and runs epubcheck on each book: one line per book, then the totals of
# fatal errors, errors and warnings per mode. Too slow for CI.
# epubcheck runs in one JVM for all books when javac is there (bench/EpubcheckBatch.java),
# else once per book.
# Usage: bench/epubcheck.sh [PDF...]   (needs a build: scripts/build.sh; epubcheck installed)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${VELDAR_BUILD_DIR:-$root/build}/bin/veldar-convert"
corpus="$(cd "$root/../shared/corpus" 2>/dev/null && pwd)"
jar=/usr/share/java/epubcheck.jar
[ -x "$bin" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }
[ -f "$jar" ] || { echo "epubcheck is not installed (apt-get install epubcheck)" >&2; exit 1; }
if [ $# -gt 0 ]; then files=("$@"); else mapfile -t files < <(find "$corpus" -name '*.pdf' | sort); fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if command -v javac >/dev/null && javac -cp "$jar" -d "$work" "$root/bench/EpubcheckBatch.java" 2>/dev/null; then
  coproc CHECK { java -cp "$jar:$work" EpubcheckBatch 2>&1; }
fi
# Prints "<fatal> <errors> <warnings>" for one book, and its first error lines to stderr.
check() {
  local line report=""
  if [ -n "${CHECK_PID:-}" ]; then
    echo "$1" >&"${CHECK[1]}"
    while IFS= read -r line <&"${CHECK[0]}"; do
      case "$line" in RESULT*) set -- $line; echo "$2 $3 $4"; break ;; esac
      report+="$line"$'\n'
    done
  else
    report="$(java -jar "$jar" "$1" 2>&1)"
    sed -nE 's/^Messages: ([0-9]+) fatals? \/ ([0-9]+) errors? \/ ([0-9]+) warnings?.*/\1 \2 \3/p' <<<"$report"
  fi
  grep -E '^(FATAL|ERROR)' <<<"$report" | head -3 | sed 's/^/    /' >&2
}

declare -A books fatals errors warnings failed
printf '%-8s %-60s %6s %6s %8s\n' mode file fatal error warning
for mode in text pages; do
  flag=(); [ "$mode" = pages ] && flag=(--epub-page-images)
  for pdf in "${files[@]}"; do
    out="$work/book.epub"
    rm -f "$out"
    name="${pdf#$corpus/}"
    if ! "$bin" "$pdf" --to epub "${flag[@]}" -o "$out" --quiet </dev/null >/dev/null 2>&1; then
      failed[$mode]=$(( ${failed[$mode]:-0} + 1 ))
      printf '%-8s %-60s %s\n' "$mode" "$name" "not converted"
      continue
    fi
    read -r f e w < <(check "$out")
    f=${f:-0} e=${e:-0} w=${w:-0}
    books[$mode]=$(( ${books[$mode]:-0} + 1 ))
    fatals[$mode]=$(( ${fatals[$mode]:-0} + f ))
    errors[$mode]=$(( ${errors[$mode]:-0} + e ))
    warnings[$mode]=$(( ${warnings[$mode]:-0} + w ))
    printf '%-8s %-60s %6d %6d %8d\n' "$mode" "$name" "$f" "$e" "$w"
  done
done
echo
for mode in text pages; do
  printf 'total %-6s books %d, not converted %d, fatal %d, errors %d, warnings %d\n' "$mode" \
    "${books[$mode]:-0}" "${failed[$mode]:-0}" "${fatals[$mode]:-0}" "${errors[$mode]:-0}" \
    "${warnings[$mode]:-0}"
done
