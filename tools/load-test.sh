#!/usr/bin/env bash
# Load test: many workstations at once on one customer database. Each client
# (build/tests/vantrel-stress load) logs on once and for a bounded time
# creates, edits, clones and deletes air declarations through the core
# services, on a connection of its own; afterwards the checker compares the
# database with what every client says it left: no key given twice, no line
# lost or left without its declaration, every client's work present.
#
#   tools/load-test.sh [--short] [--sqlite-clients N] [--pg-clients N] [--seconds S] [--build DIR]
#
# Default: 8 clients on SQLite and 16 on the test PostgreSQL server (the one
# VANTREL_TEST_PG names, or one started by tools/test-postgres.sh), 60 s each.
# --short: 4 clients for 10 s on each (the test suite's run). Prints the
# figures; exits 1 on any finding.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build="$source_dir/build"
sqlite_clients=8
pg_clients=16
seconds=60
while [ $# -gt 0 ]; do
  case "$1" in
  --short) sqlite_clients=4; pg_clients=4; seconds=10 ;;
  --sqlite-clients) sqlite_clients="$2"; shift ;;
  --pg-clients) pg_clients="$2"; shift ;;
  --seconds) seconds="$2"; shift ;;
  --build) build="$2"; shift ;;
  *) echo "usage: $0 [--short] [--sqlite-clients N] [--pg-clients N] [--seconds S] [--build DIR]" >&2; exit 2 ;;
  esac
  shift
done
cli="$build/src/cli/vantrel-cli"
stress="$build/tests/vantrel-stress"
[ -x "$cli" ] && [ -x "$stress" ] || { echo "build vantrel-cli and vantrel-stress first" >&2; exit 2; }

work=$(mktemp -d /tmp/vantrel-load.XXXXXX)
pg_started=""
pg_database=""
cleanup() {
  if [ -n "$pg_database" ]; then
    psql "$pg_conninfo dbname=postgres" -qc "DROP DATABASE IF EXISTS $pg_database WITH (FORCE)" >/dev/null 2>&1 || true
  fi
  if [ -n "$pg_started" ]; then
    "$source_dir/tools/test-postgres.sh" stop
    rm -rf "$VANTREL_PG_DIR"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# The programs run from copies, so that a build during the run does not
# replace them; a copy finds the shipped reference data through the variable.
mkdir "$work/bin"
cp "$cli" "$stress" "$work/bin/"
cli="$work/bin/vantrel-cli"
stress="$work/bin/vantrel-stress"
export VANTREL_REFERENCE_DATA="${VANTREL_REFERENCE_DATA:-$source_dir/data/reference}"
password=Load-Test-Pw1
export VANTREL_PASSWORD="$password"

# A new installation, its ADMIN password changed; a connection file first
# puts its customer database on the server.
make_installation() {
  local dir="$1"
  "$cli" init --data "$dir" >/dev/null
  VANTREL_PASSWORD=shipment VANTREL_NEW_PASSWORD="$password" "$cli" --data "$dir" --user admin user passwd </dev/null >/dev/null 2>&1
}

# run_load NAME DIR CLIENTS: runs the clients side by side, then the check.
findings=0
run_load() {
  local name="$1" dir="$2" clients="$3"
  local logs=() pids=() i
  for ((i = 1; i <= clients; i++)); do
    "$stress" load --data "$dir" --client "$i" --seconds "$seconds" --log "$work/$name-$i.log" \
      2>"$work/$name-$i.err" &
    pids+=($!)
    logs+=(--log "$work/$name-$i.log")
  done
  local failed=0
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  [ "$failed" -eq 0 ] || { echo "$name: a client failed:" >&2; cat "$work/$name"-*.err >&2; }
  local check
  if ! check=$("$stress" check --data "$dir" "${logs[@]}"); then failed=1; fi
  # Sum the clients' figures.
  awk -v name="$name" -v clients="$clients" -v check="$check" '
    /^stats / {
      for (i = 2; i <= NF; i++) { split($i, kv, "="); sum[kv[1]] += kv[2]; if (kv[1] == "ms" && kv[2] > ms) ms = kv[2] }
    }
    END {
      s = ms / 1000.0
      if (s <= 0) s = 1
      printf "%s: %d clients, %.1f s: %d creates, %d edits, %d clones, %d deletes, %d errors\n",
             name, clients, s, sum["creates"], sum["edits"], sum["clones"], sum["deletes"], sum["errors"]
      printf "%s: %d declaration saves (header or line posts, clones, deletes): %.0f saves/s\n", name, sum["saves"], sum["saves"] / s
      printf "%s: %s\n", name, check
    }' "$work/$name"-*.log
  [ "$failed" -eq 0 ] || findings=$((findings + 1))
}

if [ "$sqlite_clients" -gt 0 ]; then
  make_installation "$work/sqlite"
  run_load sqlite "$work/sqlite" "$sqlite_clients"
fi

if [ "$pg_clients" -gt 0 ]; then
  if [ -z "${VANTREL_TEST_PG:-}" ]; then
    # A server of its own (its folder and port), never one that a test run shares.
    export VANTREL_PG_DIR="/tmp/vantrel-stress-pg.$$" VANTREL_PG_PORT=$((55000 + RANDOM % 1000))
    if pg_env=$("$source_dir/tools/test-postgres.sh" start 2>/dev/null); then
      eval "$pg_env"
      pg_started=1
    fi
  fi
  if [ -z "${VANTREL_TEST_PG:-}" ] || ! command -v psql >/dev/null; then
    echo "postgresql: skipped (no test server)"
  else
    pg_conninfo="$VANTREL_TEST_PG"
    pg_database="vantrel_load_$$_$RANDOM"
    psql "$pg_conninfo dbname=postgres" -qc "CREATE DATABASE $pg_database" >/dev/null
    host=$(sed -n 's/.*host=\([^ ]*\).*/\1/p' <<<"$pg_conninfo")
    port=$(sed -n 's/.*port=\([^ ]*\).*/\1/p' <<<"$pg_conninfo")
    user=$(sed -n 's/.*user=\([^ ]*\).*/\1/p' <<<"$pg_conninfo")
    mkdir -m 700 "$work/pg"
    echo "Driver=QPSQL;Host=$host;Port=$port;Initial Catalog=$pg_database;User ID=$user;Password=HOLDER" \
      >"$work/pg/ConnectCustDB.ini"
    (umask 077; echo unused >"$work/pg/ConnectCustDB.password")
    make_installation "$work/pg"
    run_load postgresql "$work/pg" "$pg_clients"
  fi
fi

[ "$findings" -eq 0 ] || { echo "load test: findings in $findings run(s)" >&2; exit 1; }
echo "load test: no finding"
