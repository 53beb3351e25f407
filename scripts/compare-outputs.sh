#!/usr/bin/env bash
# Converts every PDF (and, for "ocr", every picture) below one or more folders in every format
# with two builds of veldar-convert and says where their outputs differ. For changes that must
# not change any output.
#
#   scripts/compare-outputs.sh [-f "VARIANTS"] [-j N] OLD NEW [FOLDER...]
#   scripts/compare-outputs.sh --save DIR [-f "VARIANTS"] [-j N] CONVERT [FOLDER...]
#
# OLD and NEW are veldar-convert programs, or folders saved by --save (so that a reference is
# converted once and compared many times). FOLDER defaults to the shared corpus; give
# ../shared/wide as well for the wider set. Every output is compared byte for byte, except the
# ZIP packages (Word, Excel, PowerPoint, EPUB), which are unpacked and compared part by part:
# the entries' times in a ZIP differ by design. Exit status 1 when any output differs (or only
# one build wrote it).
#
# VARIANTS (default: all) name a format and its options:
#   txt docx xlsx xlsx-one pptx epub epub-pages html png png-extract docx-ocr ocr
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
variants="txt docx xlsx xlsx-one pptx epub epub-pages html png png-extract docx-ocr ocr"
jobs="$(nproc)"
save=""
while [ $# -gt 0 ]; do
  case "$1" in
    -f) variants="$2"; shift 2 ;;
    -j) jobs="$2"; shift 2 ;;
    --save) save="$2"; shift 2 ;;
    *) break ;;
  esac
done

args_of() { # variant -> veldar-convert arguments
  case "$1" in
    txt) echo "--to txt" ;;
    docx) echo "--to docx" ;;
    xlsx) echo "--to xlsx" ;;
    xlsx-one) echo "--to xlsx --excel-one-sheet" ;;
    pptx) echo "--to pptx" ;;
    epub) echo "--to epub" ;;
    epub-pages) echo "--to epub --epub-page-images" ;;
    html) echo "--to html" ;;
    png) echo "--to png" ;;
    png-extract) echo "--to png --extract-images" ;;
    docx-ocr) echo "--to docx --ocr" ;;
    ocr) echo "--to ocr" ;;
    *) echo "unknown variant $1" >&2; exit 64 ;;
  esac
}

roots_of() { # variant folder -> the folders it converts with -r, NUL-separated
  case "$1" in
    # OCR of whole documents is slow: the scanned and picture documents show it.
    docx-ocr) find "$2" -type d \( -name scanned -o -name images \) -print0 | sort -z ;;
    *) printf '%s\0' "$2" ;;
  esac
}

produce() { # program out-folder folders...: every variant's outputs, packages unpacked
  local bin="$1" out="$2"; shift 2
  export VELDAR_PASSWORD="${VELDAR_PASSWORD:-}"
  for variant in $variants; do
    for folder in "$@"; do
      local dest
      dest="$out/$variant/$(basename "$folder")"
      mkdir -p "$dest"
      while IFS= read -r -d '' top; do
        # -r keeps the subfolders, so that outputs are named alike whichever worker ends first.
        # shellcheck disable=SC2046
        "$bin" -r "$top" $(args_of "$variant") -o "$dest/$(basename "$top")" -j "$jobs" --quiet \
          </dev/null >>"$dest.log" 2>&1 || true
      done < <(roots_of "$variant" "$folder")
      find "$dest" -type f \( -name '*.docx' -o -name '*.xlsx' -o -name '*.pptx' -o -name '*.epub' \) \
        -print0 | while IFS= read -r -d '' pkg; do
          mkdir -p "$pkg.parts" && unzip -qo "$pkg" -d "$pkg.parts" && rm "$pkg"
        done
      rm -f "$dest.log"
    done
  done
}

side() { # OLD/NEW argument -> folder of outputs
  if [ -d "$1" ]; then echo "$1"; return; fi
  local out
  out="$(mktemp -d)"
  produce "$1" "$out" "${folders[@]}" >&2
  echo "$out"
}

if [ -n "$save" ]; then
  bin="$1"; shift
  folders=("$@")
  [ "${#folders[@]}" -gt 0 ] || folders=("$root/../shared/corpus")
  produce "$bin" "$save" "${folders[@]}"
  echo "saved to $save"
  exit 0
fi

old="$1" new="$2"; shift 2
folders=("$@")
[ "${#folders[@]}" -gt 0 ] || folders=("$root/../shared/corpus")
cleanup=()
trap 'rm -rf "${cleanup[@]}"' EXIT
old_out="$(side "$old")"; [ -d "$old" ] || cleanup+=("$old_out")
new_out="$(side "$new")"; [ -d "$new" ] || cleanup+=("$new_out")

differs=0
for variant in $variants; do
  for folder in "${folders[@]}"; do
    sub="$variant/$(basename "$folder")"
    [ -d "$old_out/$sub" ] || [ -d "$new_out/$sub" ] || continue
    # diff's status says "differ"; under pipefail it would end the whole run here.
    report="$(diff -rq "$old_out/$sub" "$new_out/$sub" 2>&1 || true)"
    if [ -n "$report" ]; then
      n="$(printf '%s\n' "$report" | wc -l)"
      echo "DIFFERS: $sub ($n entries)"
      printf '%s\n' "$report" | sed "s#$old_out/##g; s#$new_out/##g" | head -8
      differs=$((differs + n))
    fi
  done
done
echo "variants: $variants; folders: ${folders[*]}; $differs outputs differ"
[ "$differs" -eq 0 ]
