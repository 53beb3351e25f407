#!/usr/bin/env bash
# Builds the Debian package into build-deb/ and checks it with lintian.
#   scripts/make-deb.sh            -> build-deb/veldar_<version>_<arch>.deb
# Install it with: sudo apt install ./build-deb/veldar_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELDAR_DEB_BUILD_DIR:-$root/build-deb}"
"$root/scripts/setup-deps.sh" lintian
VELDAR_BUILD_DIR="$build" \
VELDAR_CMAKE_ARGS="-DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF ${VELDAR_CMAKE_ARGS:-}" \
  "$root/scripts/build.sh"
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls -t "$build"/veldar_*.deb | head -1)"
echo "$deb"
if command -v lintian >/dev/null; then
  # Errors fail the script; warnings are shown.
  lintian --tag-display-limit 0 "$deb" || { echo "lintian reported errors" >&2; exit 1; }
fi
