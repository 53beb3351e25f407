#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it from there, as a user would: the
# programs run through their links, find their folder, convert a file; the desktop entry and
# the AppStream metadata validate.
#   install_test.sh BUILD_DIR SAMPLE_PDF
set -euo pipefail
build="$1" sample="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
convert="$prefix/bin/veldar-convert"
[ -L "$convert" ] || { echo "no veldar-convert link in bin/"; exit 1; }
"$convert" --version | grep -q '^veldar-convert ' || { echo "--version failed"; exit 1; }

out="$(mktemp -d -p "$prefix")"
"$convert" "$sample" --to txt -o "$out" --quiet >/dev/null
[ -s "$out/$(basename "${sample%.pdf}").txt" ] || { echo "the installed program wrote no text"; exit 1; }

program_dir="$prefix/libexec/veldar"
[ -d "$program_dir/cmap" ] || { echo "no cmap/ in the program folder"; exit 1; }
[ -L "$program_dir/tessdata" ] || { echo "no tessdata link in the program folder"; exit 1; }
[ -f "$program_dir/libveldar_tesseract.so" ] || { echo "no Tesseract module in the program folder"; exit 1; }

desktop="$prefix/share/applications/com.ostralaboratory.Veldar.desktop"
if [ -f "$desktop" ]; then
  [ -L "$prefix/bin/veldar" ] || { echo "no veldar link in bin/"; exit 1; }
  if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --explain \
      "$prefix/share/metainfo/com.ostralaboratory.Veldar.metainfo.xml" >/dev/null
  fi
  for size in 16 32 48 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/veldar.png" ] || { echo "no ${size} icon"; exit 1; }
  done
fi
if command -v help2man >/dev/null; then
  [ -f "$prefix/share/man/man1/veldar-convert.1.gz" ] || { echo "no man page"; exit 1; }
fi
echo "installed and used from $prefix"
