#!/usr/bin/env bash
# Packs the build as a .deb and checks what it holds: the programs and their links, the
# desktop files, the documentation Debian asks for, and dependencies found by dpkg-shlibdeps.
#   deb_test.sh BUILD_DIR
set -euo pipefail
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb="$(ls "$out"/veldar_*.deb)"
contents="$(dpkg-deb -c "$deb")"
for path in ./usr/bin/veldar-convert ./usr/libexec/veldar/veldar-convert ./usr/libexec/veldar/cmap/ \
            ./usr/libexec/veldar/tessdata ./usr/libexec/veldar/libveldar_tesseract.so \
            ./usr/share/doc/veldar/copyright \
            ./usr/share/doc/veldar/changelog.gz; do
  grep -q " $path" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
done
if [ -x "$build/bin/Veldar" ]; then
  for path in ./usr/bin/veldar ./usr/share/applications/com.ostralaboratory.Veldar.desktop \
              ./usr/share/metainfo/com.ostralaboratory.Veldar.metainfo.xml \
              ./usr/share/icons/hicolor/48x48/apps/veldar.png; do
    grep -q " $path" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
  done
fi
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libqt5core5a libquazip1-qt5 libtesseract tesseract-ocr-eng; do
  grep -q "$lib" <<<"$depends" || { echo "no dependency on $lib: $depends"; exit 1; }
done
echo "$(basename "$deb"): contents and dependencies as expected"
