#!/usr/bin/env bash
# Configures and builds into build/ (or $VELDAR_BUILD_DIR). Used by run.sh and test.sh.
#   scripts/build.sh [cmake --build arguments, e.g. --target veldar-convert]
# VELDAR_CMAKE_ARGS adds configure options (test.sh turns warnings into errors in CI with it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELDAR_BUILD_DIR:-$root/build}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  ${VELDAR_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)" "$@"
