#!/usr/bin/env bash
# The main job. With no arguments: converts the bundled sample PDF into every format this
# build writes and prints where the outputs went. With arguments: runs veldar-convert with
# them (see --help). With --gui: starts the window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELDAR_BUILD_DIR:-$root/build}"
"$root/scripts/setup-deps.sh"
bin="$build/bin"

# Only the program that runs is built: the tests take most of a full build's time.
if [ "${1:-}" = "--gui" ]; then
  shift
  "$root/scripts/build.sh" --target Veldar >/dev/null
  exec "$bin/Veldar" "$@"
fi
"$root/scripts/build.sh" --target veldar-convert >/dev/null
if [ $# -gt 0 ]; then
  exec "$bin/veldar-convert" "$@"
fi

sample="$root/resources/sample/sample.pdf"
out="${VELDAR_OUT:-$root/out/sample}"
echo "Converting $sample into $out"
for format in txt docx xlsx pptx epub html png jpg; do
  # One folder per format, so each output keeps the name the converter gives it.
  dir="$out/$format"
  rm -rf "$dir" && mkdir -p "$dir"
  if result=$("$bin/veldar-convert" "$sample" --to "$format" -o "$dir" --quiet 2>"$dir.log"); then
    echo "  $format: ${result##* -> }"
    rm -f "$dir.log"
  elif grep -q "not available" "$dir.log"; then
    echo "  $format: not available in this build yet"
    rm -rf "$dir" "$dir.log"
  else
    echo "  $format: FAILED (see $dir.log)"
  fi
done
