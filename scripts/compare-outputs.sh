#!/usr/bin/env bash
# Converts every PDF of a folder with two builds of veldar-convert and says where their outputs
# differ: text and page pictures byte for byte, Word documents part by part after unpacking
# (the ZIP entries' times differ by design). For changes that must not change any output.
#
#   scripts/compare-outputs.sh OLD_CONVERT NEW_CONVERT [PDF_FOLDER] [FORMATS]
#
# PDF_FOLDER defaults to the shared corpus, FORMATS to "txt docx png". Exit status 1 when any
# output differs (or only one build wrote it).
set -euo pipefail
old="$1" new="$2"
corpus="${3:-$(cd "$(dirname "$0")/.." && pwd)/../shared/corpus}"
formats="${4:-txt docx png}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export VELDAR_PASSWORD="${VELDAR_PASSWORD:-}"

differs=0 files=0
unpack() { # folder of .docx -> its parts beside it
  find "$1" -name '*.docx' | while read -r doc; do
    mkdir -p "$doc.parts" && unzip -qo "$doc" -d "$doc.parts" && rm "$doc"
  done
}
while IFS= read -r -d '' pdf; do
  files=$((files + 1))
  for format in $formats; do
    for side in old new; do
      out="$work/$side/$files/$format"
      mkdir -p "$out"
      bin="$old"; [ "$side" = new ] && bin="$new"
      timeout 300 "$bin" "$pdf" --to "$format" -o "$out" --quiet </dev/null >/dev/null 2>&1 || true
      unpack "$out"
    done
    if ! diff -rq "$work/old/$files/$format" "$work/new/$files/$format" >/dev/null; then
      echo "DIFFERS: $pdf ($format)"
      # diff's status says "differ"; under pipefail it would end the whole run here.
      diff -rq "$work/old/$files/$format" "$work/new/$files/$format" | head -5 || true
      differs=$((differs + 1))
    fi
    rm -rf "$work/old/$files/$format" "$work/new/$files/$format"
  done
done < <(find "$corpus" -name '*.pdf' -print0 | sort -z)
echo "$files PDFs, formats: $formats; $differs outputs differ"
[ "$differs" -eq 0 ]
