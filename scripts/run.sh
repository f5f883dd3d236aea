#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo store if it is missing and
# starts the sample host on it (or on the store VELLMARK_CONNECTION names). Without a display the host runs under Xvfb,
# opens each window kind in turn and renders it to a PNG file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELLMARK_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

bin=$build/bin
# VELLMARK_CONNECTION names a store on a server instead of the embedded demo
# store (README: "The demo on a server"); VELLMARK_DB_PASSWORD gives its password.
connection=${VELLMARK_CONNECTION:-}
if [ -z "$connection" ]; then
    store=$bin/demo.sqlite
    if [ ! -f "$store" ]; then
        sqlite3 "$store" < "$root/sql/sqlite/schema.sql"
        sqlite3 "$store" < "$root/sql/sqlite/demo.sql"
        echo "Created the demo store $store"
    fi
    connection="Provider=SQLite;Data Source=demo.sqlite"
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin/vellmark-host" --connection "$connection" "$@"
fi

shots=${VELLMARK_SCREENSHOT_DIR:-$root/out/screenshots}
mkdir -p "$shots"
shoot() { # kind design-code file
    xvfb-run -a -s "-screen 0 1440x900x24" \
        "$bin/vellmark-host" --connection "$connection" --kind "$1" --design-code "$2" --screenshot "$shots/$3"
}
shoot 0 SO_ORDER_EDIT kind0-control-list.png
shoot 1 SO_ORDER_EDIT kind1-form-designer.png
shoot 2 SO_ORDER_GRID kind2-grid-designer-modal.png
shoot 3 SO_ORDER_GRID kind3-grid-designer.png

# The host's own sales order window before and after a design change made in
# the layout designer, on a fresh copy of the demo store (the change alters it).
live=$bin/live-demo.sqlite
rm -f "$live" "$live-wal" "$live-shm"
sqlite3 "$live" < "$root/sql/sqlite/schema.sql"
sqlite3 "$live" < "$root/sql/sqlite/demo.sql"
# A second host, another user's, shows the same window meanwhile and follows
# the save as it commits (live-sales-order-followed.png).
following=$(mktemp)
xvfb-run -a -s "-screen 0 1440x900x24" \
    "$bin/vellmark-host" --connection "Provider=SQLite;Data Source=live-demo.sqlite" --sales-order --user 李四 \
    --followed-screenshot "$shots/live-sales-order-followed.png" > "$following" &
follower=$!
for _ in $(seq 300); do grep -q following "$following" && break; sleep 0.1; done
grep -q following "$following" || { echo "the following host did not start" >&2; exit 1; }
xvfb-run -a -s "-screen 0 1440x900x24" \
    "$bin/vellmark-host" --connection "Provider=SQLite;Data Source=live-demo.sqlite" --sales-order \
    --screenshot "$shots/live-sales-order-before.png" --designing-screenshot "$shots/live-sales-order-designing.png" \
    --designed-screenshot "$shots/live-sales-order-after.png"
wait "$follower"
rm -f "$following"

# The customer window, whose controls Qt layouts place, before and after its
# design changes, on a fresh copy of the demo store too.
rm -f "$live" "$live-wal" "$live-shm"
sqlite3 "$live" < "$root/sql/sqlite/schema.sql"
sqlite3 "$live" < "$root/sql/sqlite/demo.sql"
xvfb-run -a -s "-screen 0 1440x900x24" \
    "$bin/vellmark-host" --connection "Provider=SQLite;Data Source=live-demo.sqlite" --customer \
    --screenshot "$shots/live-customer-before.png" --designing-screenshot "$shots/live-customer-designing.png" \
    --designed-screenshot "$shots/live-customer-after.png"
echo "Screenshots written to $shots"
