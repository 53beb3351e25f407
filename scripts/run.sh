#!/usr/bin/env bash
# The main job. With no arguments: converts the bundled sample PDF into every format this
# build writes and prints where the outputs went. With arguments: runs veldar-convert with
# them (see --help). With --gui: starts the window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELDAR_BUILD_DIR:-$root/build}"
"$root/scripts/setup-deps.sh"
"$root/scripts/build.sh" >/dev/null
bin="$build/bin"

if [ "${1:-}" = "--gui" ]; then
  shift
  exec "$bin/Veldar" "$@"
fi
if [ $# -gt 0 ]; then
  exec "$bin/veldar-convert" "$@"
fi

sample="$root/resources/sample/sample.pdf"
out="${VELDAR_OUT:-$root/out/sample}"
mkdir -p "$out"
echo "Converting $sample into $out"
for format in txt docx xlsx pptx epub html png jpg; do
  target="$out/sample.$format"
  [ "$format" = html ] || [ "$format" = png ] || [ "$format" = jpg ] && target="$out/sample_$format"
  rm -rf "$target"
  if "$bin/veldar-convert" "$sample" --to "$format" -o "$target" --quiet 2>"$out/$format.log"; then
    echo "  $format: $target"
  elif grep -q "not available" "$out/$format.log"; then
    echo "  $format: not available in this build yet"
  else
    echo "  $format: FAILED (see $out/$format.log)"
  fi
done
