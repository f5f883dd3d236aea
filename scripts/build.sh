#!/usr/bin/env bash
# Configures and builds Vellmark into build/ (or $VELLMARK_BUILD_DIR), with
# the extra CMake arguments in $VELLMARK_CMAKE_ARGS (e.g. -DVELLMARK_SANITIZE=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELLMARK_BUILD_DIR:-$root/build}
export CCACHE_BASEDIR=$root
# shellcheck disable=SC2086 # the extra arguments are words
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} ${VELLMARK_CMAKE_ARGS:-} >/dev/null
cmake --build "$build"
