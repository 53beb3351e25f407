# Sourced by the benchmark scripts: where the build, the eval harness and the corpus are.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${VELDAR_BUILD_DIR:-$root/build}/bin/veldar-convert"
eval_dir="$root/../shared/eval"
corpus="$root/../shared/corpus"
[ -x "$bin" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }
