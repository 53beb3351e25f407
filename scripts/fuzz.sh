#!/usr/bin/env bash
# Runs a fuzzing harness (or all of them, one after another) for a number of seconds each:
#   scripts/fuzz.sh HARNESS|all SECONDS
# Harnesses: pdf_open pdf_layout pdf_convert markup manifest zip. Builds them first in
# $VELDAR_FUZZ_DIR (default build-fuzz, clang with sanitizers). The working corpus grows in
# $VELDAR_FUZZ_DIR/fuzz-corpus/HARNESS, seeded from fuzz/corpus/HARNESS and, for the PDF
# harnesses, from fuzz/corpus/pdf and the small PDFs of the shared corpus; crashes land in fuzz-findings/HARNESS/.
# Copy the smallest input of a fixed crash to fuzz/corpus/HARNESS/ so the tests replay it.
# VELDAR_FUZZ_NICE (default 19) is the niceness they run at: 0 on a machine left to them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELDAR_FUZZ_DIR:-$root/build-fuzz}"
corpus="${VELDAR_CORPUS_DIR:-$root/../shared/corpus}"
all=(pdf_open pdf_layout pdf_convert markup manifest zip)
[ $# -eq 2 ] || { sed -n '2,9p' "$0"; exit 2; }
if [ "$1" = all ]; then harnesses=("${all[@]}"); else harnesses=("$1"); fi
seconds="$2"

if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELDAR_FUZZ=ON -DBUILD_TESTING=OFF -DVELDAR_BUILD_GUI=OFF -DVELDAR_CORPUS_DIR="$corpus"
fi
# VELDAR_FUZZ_SKIP_BUILD=1 runs the harnesses as they are (another build is on its way).
[ -n "${VELDAR_FUZZ_SKIP_BUILD:-}" ] ||
    cmake --build "$build" -j"$(nproc)" --target "${harnesses[@]/%/_fuzzer}"

for name in "${harnesses[@]}"; do
    work="$build/fuzz-corpus/$name"
    findings="$build/fuzz-findings/$name"
    mkdir -p "$work" "$findings" "$build/fuzz-logs"
    seeds=()
    [ -d "$root/fuzz/corpus/$name" ] && seeds+=("$root/fuzz/corpus/$name")
    args=(-max_total_time="$seconds" -rss_limit_mb=2560 -timeout=60 -print_final_stats=1
          -artifact_prefix="$findings/")
    case "$name" in
        pdf_*)
            args+=(-dict="$root/fuzz/pdf.dict" -max_len=65536)
            seeds+=("$root/fuzz/corpus/pdf")
            # Small real files make the best seeds: big ones only slow every run down.
            [ -d "$corpus" ] && find "$corpus" -name '*.pdf' -size -64k -exec cp -n {} "$work/" \;
            ;;
        # Inputs may pass the manifest's 1 MiB bound; a manifest held to it needs far less
        # memory than this limit.
        manifest) args=("${args[@]/-rss_limit_mb=2560/-rss_limit_mb=768}" -max_len=1049600) ;;
        *) args+=(-max_len=16384) ;;
    esac
    echo "== $name: $seconds s, log in $build/fuzz-logs/$name.log"
    # On a shared machine the wall time says little: the CPU time is what the harness had.
    TIMEFORMAT="== $name: %R s wall, %U s user, %S s system"
    time nice -n "${VELDAR_FUZZ_NICE:-19}" "$build/bin/${name}_fuzzer" "${args[@]}" "$work" "${seeds[@]}" \
        2>&1 | tee "$build/fuzz-logs/$name.log" | grep -E '^#[0-9]+ *(INITED|DONE)|ERROR|SUMMARY|stat::' || true
done
