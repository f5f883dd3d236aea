#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL server and
# runs every test: store tests on SQLite, on PostgreSQL and through ODBC to
# PostgreSQL. The server is stopped on exit, also on failure; a server that
# cannot start fails the run. Non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELLMARK_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

source "$root/scripts/test-server.sh"
trap stop_test_server EXIT
start_test_server "$root"

cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 "$@"
