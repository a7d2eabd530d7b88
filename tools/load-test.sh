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
source "$source_dir/tools/stress-common.sh"
stress_prepare load Load-Test-Pw1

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

if [ "$pg_clients" -gt 0 ] && stress_postgres_folder load "$work/pg"; then
  make_installation "$work/pg"
  run_load postgresql "$work/pg" "$pg_clients"
fi

[ "$findings" -eq 0 ] || { echo "load test: findings in $findings run(s)" >&2; exit 1; }
echo "load test: no finding"
