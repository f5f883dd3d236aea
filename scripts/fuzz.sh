#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ (or
# $VELLMARK_FUZZ_BUILD_DIR) and runs each from a copy of its seed corpus for
# $VELLMARK_FUZZ_RUNS executions (default 20000, with a fixed seed, as CI
# runs them). Non-zero when a target finds a crash, a hang or a sanitizer report.
#   Long run:  VELLMARK_FUZZ_RUNS=1000000 VELLMARK_FUZZ_SEED=0 scripts/fuzz.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELLMARK_FUZZ_BUILD_DIR:-$root/build-fuzz}
runs=${VELLMARK_FUZZ_RUNS:-20000}
seed=${VELLMARK_FUZZ_SEED:-1}
export CCACHE_BASEDIR=$root
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=$build/artifacts
mkdir -p "$artifacts"
for target in connection_string connection_settings grid_layout; do
    mkdir -p "$work/$target"
    cp "$root/fuzz/corpus/$target/"* "$work/$target/"
    echo "fuzz_$target: $runs runs"
    if ! "$build/fuzz_$target" -runs="$runs" -seed="$seed" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/" "$work/$target" >"$work/$target.log" 2>&1; then
        tail -n 40 "$work/$target.log" >&2
        echo "fuzz_$target found a fault; the input is kept in $artifacts" >&2
        exit 1
    fi
    tail -n 2 "$work/$target.log"
done
