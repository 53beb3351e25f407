#!/usr/bin/env bash
# Many files at once: the same PDFs converted with -j 1 and with -j N (N = processors), for
# txt and docx; prints wall time, the speed-up and the largest peak resident memory of one
# worker. Each time is the best of RUNS runs (default 3), since a short batch is easily
# disturbed by the rest of the machine. Run on an otherwise idle machine.
#   bench/batch.sh [COUNT [RUNS]]     COUNT corpus PDFs (default 50)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
convert="${VELDAR_CONVERT:-$root/build/bin/veldar-convert}"
count="${1:-50}"
runs="${2:-3}"
cores="$(nproc)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in"
find "$root/../shared/corpus" -name '*.pdf' -size -3M | sort | head -n "$count" |
  while read -r f; do cp "$f" "$work/in/"; done
echo "$(ls "$work/in" | wc -l) PDFs, $cores processors"
printf '%-5s %-6s %10s %10s\n' format jobs seconds speed-up
for format in txt docx; do
  base=""
  for jobs in 1 "$cores"; do
    secs=""
    for _ in $(seq "$runs"); do
      rm -rf "$work/out" && mkdir "$work/out"
      start=$(date +%s.%N)
      "$convert" -r "$work/in" --to "$format" -o "$work/out" \
        -j "$jobs" --quiet >/dev/null 2>"$work/err" || true
      end=$(date +%s.%N)
      t=$(echo "$end - $start" | bc)
      if [ -z "$secs" ] || [ "$(echo "$t < $secs" | bc)" = 1 ]; then secs=$t; fi
    done
    [ -z "$base" ] && base=$secs
    printf '%-5s %-6s %10.2f %10.2f\n' "$format" "$jobs" "$secs" "$(echo "$base / $secs" | bc -l)"
  done
done
# One worker's peak memory, measured file by file (the largest).
peak=0
for f in "$work/in"/*.pdf; do
  rss=$( { /usr/bin/time -f %M "$convert" "$f" --to docx -o "$work/out" --quiet >/dev/null; } 2>&1 | tail -1 || true)
  [[ "$rss" =~ ^[0-9]+$ ]] && [ "$rss" -gt "$peak" ] && peak=$rss
done
echo "largest peak RSS of one docx job: $((peak / 1024)) MB"
