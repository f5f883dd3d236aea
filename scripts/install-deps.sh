#!/usr/bin/env bash
# Installs what building, running and testing Vellmark needs on Debian 12,
# asking apt only when something is missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build ccache
    qt6-base-dev qt6-base-dev-tools
    # lupdate and lrelease: the translations are built into the library
    qt6-l10n-tools
    libqt6sql6-sqlite libqt6sql6-odbc libqt6sql6-psql libsqlite3-dev
    clang-14 libclang-rt-14-dev
    unixodbc tdsodbc
    postgresql-15 odbc-postgresql
    fonts-wqy-microhei fontconfig
    xvfb xauth
    sqlite3
    # the benchmark's peer: QUiLoader, whose CMake package also wants Qt OpenGL
    qt6-tools-dev libqt6opengl6-dev
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
