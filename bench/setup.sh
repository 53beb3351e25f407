# Sourced by the benchmark scripts: where the checkout, the converter, the shared harness and
# the corpus are, and a clear stop when nothing is built yet.
root="$(cd "$(dirname "${BASH_SOURCE[1]}")/.." && pwd)"
bin="${VELDAR_BUILD_DIR:-$root/build}/bin/veldar-convert"
eval_dir="$root/../shared/eval"
corpus="$root/../shared/corpus"
[ -x "$bin" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }
