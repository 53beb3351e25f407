#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. In CI (CI=true) compiler warnings
# are errors.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELDAR_BUILD_DIR:-$root/build}"
"$root/scripts/setup-deps.sh"
werror=OFF
[ "${CI:-}" = true ] && werror=ON
VELDAR_CMAKE_ARGS="-DBUILD_TESTING=ON -DVELDAR_WERROR=$werror ${VELDAR_CMAKE_ARGS:-}" \
  "$root/scripts/build.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@"
