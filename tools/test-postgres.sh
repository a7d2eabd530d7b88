#!/usr/bin/env bash
# A PostgreSQL server of its own for the tests, in a temporary folder, on a
# Unix socket only.
#   test-postgres.sh start   prints "export VANTREL_TEST_PG=..." for eval
#   test-postgres.sh stop
set -euo pipefail

dir="${VANTREL_PG_DIR:-/tmp/vantrel-test-pg}"
port="${VANTREL_PG_PORT:-54329}"
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$bindir" ] || { echo "PostgreSQL is not installed" >&2; exit 1; }

# The server refuses to run as root: use the postgres account then.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "${1:-}" in
start)
  if [ ! -f "$dir/data/PG_VERSION" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$dir"
    # UTF-8 with a UTF-8 locale, whatever the environment: LOWER then folds
    # every letter, as the searches that ignore case need.
    as_owner "$bindir/initdb" -D "$dir/data" -A trust -U vantrel -E UTF8 --locale=C.UTF-8 >/dev/null
  fi
  if ! as_owner "$bindir/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
      -o "-k $dir -p $port -c listen_addresses='' -c fsync=off" start >/dev/null
  fi
  echo "export VANTREL_TEST_PG='host=$dir port=$port user=vantrel'"
  ;;
stop)
  if [ -f "$dir/data/PG_VERSION" ]; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast stop >/dev/null 2>&1 || true
  fi
  ;;
*)
  echo "usage: $0 start|stop" >&2
  exit 2
  ;;
esac
