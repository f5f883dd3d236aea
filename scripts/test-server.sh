# A throw-away PostgreSQL 15 cluster for the tests, sourced by scripts/test.sh.
# start_test_server initialises it in a fresh temporary folder, as an
# unprivileged user (initdb refuses root), on a free loopback port, loads the
# schema and the demo rows, and exports what the tests need (see
# tests/support/TTestStore.h). stop_test_server stops it and removes it.

pg_bin=/usr/lib/postgresql/15/bin
pg_dir=
pg_as=()

pg_run() { "${pg_as[@]}" "$@"; }

pick_port() {
    local port
    for _ in $(seq 50); do
        port=$((20000 + RANDOM % 40000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    return 1
}

stop_test_server() {
    [ -n "$pg_dir" ] || return 0
    if [ -f "$pg_dir/data/postmaster.pid" ]; then
        pg_run "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$pg_dir"
    pg_dir=
}

start_test_server() {
    local root=$1 user=vellmark-pg
    pg_dir=$(mktemp -d /tmp/vellmark-pg.XXXXXX)
    if [ "$(id -u)" -eq 0 ]; then
        id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
        chown "$user" "$pg_dir"
        pg_as=(runuser -u "$user" --)
    fi
    chmod 755 "$pg_dir"
    pg_run "$pg_bin/initdb" -D "$pg_dir/data" -U postgres -E UTF8 --locale=C.UTF-8 \
        --auth-local=trust --auth-host=scram-sha-256 --no-sync >"$pg_dir/initdb.log" 2>&1 ||
        { cat "$pg_dir/initdb.log"; return 1; }

    # The server's own time zone differs from the one the time zone test gives the client.
    local started= port
    for _ in 1 2 3 4 5; do
        port=$(pick_port) || break
        cat >"$pg_dir/data/postgresql.auto.conf" <<CONF
port = $port
listen_addresses = '127.0.0.1'
unix_socket_directories = '$pg_dir'
fsync = off
synchronous_commit = off
full_page_writes = off
TimeZone = 'UTC'
max_connections = 200
CONF
        if pg_run "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w -t 30 start >/dev/null; then
            started=1
            break
        fi
    done
    if [ -z "$started" ]; then
        echo "The PostgreSQL test server did not start:" >&2
        cat "$pg_dir/server.log" >&2 || true
        return 1
    fi

    # A password with characters that connection strings have to quote.
    local password
    password="pw;$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
    local admin=(psql -X -q -v ON_ERROR_STOP=1 -h "$pg_dir" -p "$port" -U postgres -d postgres)
    pg_run "${admin[@]}" -v pw="$password" <<'SQL'
CREATE ROLE vellmark LOGIN CREATEDB PASSWORD :'pw';
CREATE DATABASE vellmark_template OWNER vellmark;
CREATE DATABASE vellmark_demo OWNER vellmark;
SQL
    local as_vellmark=(env PGPASSWORD="$password" psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U vellmark)
    "${as_vellmark[@]}" -d vellmark_template -f "$root/sql/postgresql/schema.sql" >/dev/null
    "${as_vellmark[@]}" -d vellmark_demo -f "$root/sql/postgresql/schema.sql" >/dev/null
    grep -v '^INSERT INTO SD_ColumnDescription' "$root/sql/sqlite/demo.sql" | "${as_vellmark[@]}" -d vellmark_demo >/dev/null
    "${as_vellmark[@]}" -d vellmark_demo -f "$root/sql/postgresql/demo.sql" >/dev/null

    # The dropped-connection test stops and starts the server through this.
    cat >"$pg_dir/pgctl" <<CTL
#!/bin/sh
exec ${pg_as[*]} "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w -t 30 -m fast "\$1"
CTL
    chmod 755 "$pg_dir/pgctl"

    export VELLMARK_TEST_PGHOST=127.0.0.1 VELLMARK_TEST_PGPORT=$port VELLMARK_TEST_PGUSER=vellmark
    export VELLMARK_TEST_PGPASSWORD=$password VELLMARK_TEST_PGTEMPLATE=vellmark_template
    export VELLMARK_TEST_PGDEMO=vellmark_demo VELLMARK_TEST_ODBC_DRIVER="PostgreSQL Unicode"
    export VELLMARK_TEST_PGCTL=$pg_dir/pgctl VELLMARK_TEST_REQUIRE_SERVER=1
    echo "PostgreSQL test server on 127.0.0.1:$port ($pg_dir)"
}
