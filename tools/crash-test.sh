#!/usr/bin/env bash
# Crash test: starts command-line operations that write (saves, clones,
# group operations, deletes, backup imports and exports over an earlier
# export, reference imports; air, and the
# clones, added lines and deletes of ocean and road) and kills
# each with SIGKILL after a random delay, then checks the installation:
# PRAGMA integrity_check of the SQLite files, no goods line without its
# declaration and no sort order twice, every declaration whole (those marked
# "L<n>" hold exactly n lines, a copy too), the operation's declaration as it
# was before or as the operation leaves it, and the reference data as it was.
#
#   tools/crash-test.sh [--short | --seconds S] [--build DIR] [--no-sqlite] [--no-postgres]
#
# Runs on SQLite and on the test PostgreSQL server (the one VANTREL_TEST_PG
# names, or one started by tools/test-postgres.sh), S seconds each (300 by
# default; --short: 15). Prints the figures; exits 1 on any finding.
set -uo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build="$source_dir/build"
seconds=300
use_sqlite=1
use_pg=1
while [ $# -gt 0 ]; do
  case "$1" in
  --short) seconds=15 ;;
  --seconds) seconds="$2"; shift ;;
  --build) build="$2"; shift ;;
  --no-sqlite) use_sqlite=0 ;;
  --no-postgres) use_pg=0 ;;
  *) echo "usage: $0 [--short | --seconds S] [--build DIR] [--no-sqlite] [--no-postgres]" >&2; exit 2 ;;
  esac
  shift
done
source "$source_dir/tools/stress-common.sh"
stress_prepare crash Crash-Test-Pw1

dir=""
total_findings=0
findings=0
finding() {
  echo "finding ($backend, after $op): $*" >&2
  findings=$((findings + 1))
}

# Runs a command of the installation that must succeed (the set-up).
run() {
  local output
  if ! output=$("$cli" --data "$dir" --user admin "$@" 2>"$work/err"); then
    echo "set-up command failed: $* : $(cat "$work/err")" >&2
    exit 1
  fi
  printf '%s\n' "$output"
}

# The state of one declaration: "header lines grouped" (MODE, air unless given).
state_of() {
  local text
  text=$("$stress" check --data "$dir" --mode "${2:-air}" --dec "$1" 2>>"$work/check-findings")
  sed -n 's/^dec=[0-9]* header=\([0-9]*\) lines=\([0-9]*\) grouped=\([0-9]*\).*/\1 \2 \3/p' <<<"$text"
}

# The whole check of the installation; its findings count.
checks=0
check_all() {
  checks=$((checks + 1))
  : >"$work/check-findings"
  if ! "$stress" check --data "$dir" >/dev/null 2>"$work/check-findings"; then
    while IFS= read -r line; do finding "$line"; done <"$work/check-findings"
  fi
  if [ "$op" = refdata ]; then
    local info
    info=$("$cli" --data "$dir" refdata info 2>&1)
    [ "$info" = "$reference_info" ] || finding "the reference data changed: $(diff <(echo "$reference_info") <(echo "$info") | head -5)"
  fi
}

# Milliseconds each operation took when it ran to its end (set-up measures them).
declare -A took
now_ms() { date +%s%3N; }

# run_killed ARGS...: starts the command and kills it with SIGKILL after a
# random delay of 60 % to 110 % of the time it took when it last ran to its
# end (the logon comes first, the writing last). Sets killed=1 when
# it was killed, and reports a command that ended on its own with an error.
kills=0
ops=0
landed_before=0
landed_after=0
# landed BEFORE AFTER UNCHANGED: counts a killed operation whose declaration
# was found as it was (killed before its commit) or changed (after it).
landed() {
  [ "$killed" -eq 1 ] || return 0
  if [ "$2" = "$3" ]; then landed_before=$((landed_before + 1)); else landed_after=$((landed_after + 1)); fi
}
run_killed() {
  local d=${took[$op]:-300}
  local delay=$((d * 6 / 10 + RANDOM * d * 5 / 10 / 32768))
  local start pid rc
  start=$(now_ms)
  "$cli" --data "$dir" --user admin "$@" >"$work/out" 2>"$work/err" &
  pid=$!
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  killed=0
  if kill -0 "$pid" 2>/dev/null && kill -9 "$pid" 2>/dev/null; then killed=1; fi
  { wait "$pid"; } 2>/dev/null
  rc=$?
  ops=$((ops + 1))
  if [ "$killed" -eq 1 ] && [ "$rc" -eq 137 ]; then
    kills=$((kills + 1))
  else
    killed=0
    [ "$rc" -eq 0 ] || finding "\"$*\" failed by itself ($rc): $(head -c 300 "$work/err")"
    took[$op]=$(($(now_ms) - start))
  fi
}

# timed OP ARGS...: runs a set-up command to its end and keeps its time.
timed() {
  local name="$1" start
  shift
  start=$(now_ms)
  run "$@" >/dev/null
  took[$name]=$(($(now_ms) - start))
}

new_declaration() {   # new_declaration MARK LINES -> ID
  local id i
  id=$(run air new --destination "$1")
  for ((i = 0; i < $2; i++)); do run air add-dg --dec "$id" --un 1090 >/dev/null; done
  echo "$id"
}

# The ocean and road declarations: marked "L<n>" in the ship's name and the
# shipper's company (fields a copy takes along) like the air destination.
new_marked() {   # new_marked MODE MARK LINES -> ID
  local mode=$1 id i
  case "$mode" in
  ocean) id=$(run ocean new --ships-name "$2") ;;
  road) id=$(run road new --shipper "$(run company add --name "$2")") ;;
  esac
  for ((i = 0; i < $3; i++)); do add_line "$mode" "$id" >/dev/null; done
  echo "$id"
}
add_line_args() {   # add_line_args MODE ID: the command that adds one UN1090 line
  case "$1" in
  air) echo "air add-dg --dec $2 --un 1090" ;;
  ocean) echo "ocean add-dg --dec $2 --un 1090 --flash-point 5" ;;
  road) echo "road add-dg --dec $2 --un 1090" ;;
  esac
}
add_line() {
  # shellcheck disable=SC2046
  run $(add_line_args "$1" "$2")
}

# One killed operation of MODE: a clone (ocean, road), a line added or a
# declaration deleted (every mode). The declaration deleted is the last copy
# made and still there, or a new copy of the last template.
declare -A mode_templates mode_grow mode_clones
mode_setup() {   # mode_setup MODE: the marked declarations and the times of a run to the end
  local mode=$1 templates=() grow copy
  templates+=("$(new_marked "$mode" L2 2)")
  templates+=("$(new_marked "$mode" L3 3)")
  grow=$(new_marked "$mode" G 2)
  mode_templates[$mode]="${templates[*]}"
  mode_grow[$mode]=$grow
  timed "$mode-clone" "$mode" clone --dec "${templates[1]}"
  # shellcheck disable=SC2046
  timed "$mode-add-line" $(add_line_args "$mode" "$grow")
  copy=$(run "$mode" clone --dec "${templates[0]}")
  timed "$mode-delete" "$mode" delete --dec "$copy" --confirm yes
  mode_clones[$mode]=""
}
mode_operation() {   # mode_operation MODE clone|add-line|delete
  local mode=$1 what=$2 templates before after b a target
  read -ra templates <<<"${mode_templates[$mode]}"
  case "$what" in
  clone)
    run_killed "$mode" clone --dec "${templates[$((RANDOM % 2))]}"
    [ "$killed" -eq 0 ] && mode_clones[$mode]+=" $(cat "$work/out")"
    ;;
  add-line)
    target=${mode_grow[$mode]}
    before=$(state_of "$target" "$mode")
    # shellcheck disable=SC2046
    run_killed $(add_line_args "$mode" "$target")
    after=$(state_of "$target" "$mode")
    b=${before#* }; a=${after#* }
    b=${b%% *}; a=${a%% *}
    landed "$op" "$b" "$a"
    if [ "$killed" -eq 1 ]; then
      [ "$a" -eq "$b" ] || [ "$a" -eq $((b + 1)) ] || finding "$mode declaration $target had $b lines and has $a"
    else
      [ "$a" -eq $((b + 1)) ] || finding "$mode declaration $target had $b lines and has $a after adding one"
    fi
    ;;
  delete)
    local clones
    read -ra clones <<<"${mode_clones[$mode]}"
    target=""
    if [ "${#clones[@]}" -gt 0 ]; then
      target=${clones[-1]}
      unset 'clones[-1]'
      mode_clones[$mode]="${clones[*]}"
      # A backup import since may have taken it away.
      before=$(state_of "$target" "$mode")
      [ "${before%% *}" = 1 ] || target=""
    fi
    [ -n "$target" ] || target=$(run "$mode" clone --dec "${templates[-1]}")
    before=$(state_of "$target" "$mode")
    run_killed "$mode" delete --dec "$target" --confirm yes
    after=$(state_of "$target" "$mode")
    landed "$op" "$before" "$after"
    if [ "$killed" -eq 1 ]; then
      [ "$after" = "$before" ] || [ "$after" = "0 0 0" ] ||
        finding "$mode declaration $target was \"$before\" and is \"$after\""
      [ "${after%% *}" = 1 ] && mode_clones[$mode]+=" $target"
    else
      [ "$after" = "0 0 0" ] || finding "$mode declaration $target is still \"$after\" after its deletion"
    fi
    ;;
  esac
}

crash_run() {
  backend="$1"
  dir="$2"
  findings=0
  kills=0
  ops=0
  checks=0
  landed_before=0
  landed_after=0
  op=setup
  make_installation "$dir"
  local templates=()
  templates+=("$(new_declaration L2 2)")
  templates+=("$(new_declaration L3 3)")
  templates+=("$(new_declaration L4 4)")
  # The declaration that lines are added to and deleted from.
  local grow
  grow=$(new_declaration G 4)
  mode_templates[air]="${templates[*]}"
  mode_grow[air]=$grow
  reference_info=$("$cli" --data "$dir" refdata info)
  mode_setup ocean
  mode_setup road
  # The backup holds every declaration the operations work on.
  run backup export "$work/backup-$backend.sqlite" >/dev/null
  # One of each, to its end: how long each takes.
  timed clone air clone --dec "${templates[1]}"
  mode_clones[air]=$(run air clone --dec "${templates[2]}")
  timed new air new --destination L0
  timed edit air edit --dec "${templates[0]}" --ref measured
  timed add-line air add-dg --dec "$grow" --un 1090
  timed delete-lines air delete-lines --dec "$grow" --lines "$(run air add-dg --dec "$grow" --un 1090)" --confirm yes
  local group_target
  group_target=$(run air clone --dec "${templates[1]}")
  timed group air apio new --dec "$group_target" --lines 1,2
  timed delete air delete --dec "$(run air clone --dec "${templates[0]}")" --confirm yes
  timed backup backup import "$work/backup-$backend.sqlite" --confirm yes
  timed refdata refdata import "$source_dir/data/reference"
  timed export backup export "$work/export-$backend.sqlite" --overwrite yes

  local operations=(clone clone new edit add-line delete-lines group delete delete backup export refdata
                    ocean-clone ocean-add-line ocean-delete road-clone road-add-line road-delete)
  local end=$(($(date +%s) + seconds)) before after target
  declare -A per_op
  local queue=()
  while [ "$(date +%s)" -lt "$end" ]; do
    # Rounds of every operation in a random order.
    if [ "${#queue[@]}" -eq 0 ]; then
      mapfile -t queue < <(printf '%s\n' "${operations[@]}" | shuf)
    fi
    op=${queue[0]}
    queue=("${queue[@]:1}")
    per_op[$op]=$((${per_op[$op]:-0} + 1))
    case "$op" in
    clone)
      run_killed air clone --dec "${templates[$((RANDOM % 3))]}"
      [ "$killed" -eq 0 ] && mode_clones[air]+=" $(cat "$work/out")"
      ;;
    new) run_killed air new --destination L0 --ref "crash-$ops" ;;
    edit) run_killed air edit --dec "${templates[$((RANDOM % 3))]}" --ref "edit-$ops" ;;
    add-line) mode_operation air add-line ;;
    delete-lines)
      # Two lines of the growing declaration; it keeps at least two.
      while true; do
        before=$(state_of "$grow")
        b=${before#* }; b=${b%% *}
        [ "$b" -ge 4 ] && break
        run air add-dg --dec "$grow" --un 1090 >/dev/null
      done
      local first second
      first=$(run air show --dec "$grow" | awk '/^Lines:/ {on = 1; next} on && /^  / {print $1}' | head -2 | paste -sd,)
      run_killed air delete-lines --dec "$grow" --lines "$first" --confirm yes
      after=$(state_of "$grow")
      a=${after#* }; a=${a%% *}
      landed "$op" "$b" "$a"
      if [ "$killed" -eq 1 ]; then
        [ "$a" -eq "$b" ] || [ "$a" -eq $((b - 2)) ] || finding "declaration $grow had $b lines, two were deleted, it has $a"
      else
        [ "$a" -eq $((b - 2)) ] || finding "declaration $grow had $b lines, two were deleted, it has $a"
      fi
      ;;
    group)
      target=$(run air clone --dec "${templates[1]}")
      run_killed air apio new --dec "$target" --lines 1,2
      after=$(state_of "$target")
      local grouped=${after##* }
      landed "$op" 0 "$grouped"
      if [ "$killed" -eq 1 ]; then
        [ "$grouped" -eq 0 ] || [ "$grouped" -eq 2 ] || finding "declaration $target has $grouped of 2 lines grouped"
      else
        [ "$grouped" -eq 2 ] || finding "declaration $target has $grouped of 2 lines grouped"
      fi
      mode_clones[air]+=" $target"
      ;;
    delete) mode_operation air delete ;;
    backup) run_killed backup import "$work/backup-$backend.sqlite" --confirm yes ;;
    refdata) run_killed refdata import "$source_dir/data/reference" ;;
    export)
      # The earlier export stays whole until the new one is complete: after a
      # kill the file is the one before or a whole database, never half one.
      local exported="$work/export-$backend.sqlite" sum_before sum_after whole
      sum_before=$(sha256sum <"$exported")
      run_killed backup export "$exported" --overwrite yes
      if [ ! -f "$exported" ] || [ -L "$exported" ]; then
        finding "the export $exported is gone"
      else
        sum_after=$(sha256sum <"$exported")
        landed "$op" "$sum_before" "$sum_after"
        whole=$(sqlite3 "$exported" "PRAGMA integrity_check; SELECT COUNT(*) > 0 FROM ShipDecIATA;" 2>&1 | paste -sd' ')
        [ "$whole" = "ok 1" ] || finding "the export $exported is not a whole backup: $whole"
      fi
      ;;
    ocean-* | road-*) mode_operation "${op%%-*}" "${op#*-}" ;;
    esac
    check_all
  done
  local figures=""
  for key in "${!per_op[@]}"; do figures+=" $key=${per_op[$key]}"; done
  echo "$backend: $seconds s, $ops operations, $kills killed, $checks checks, $findings findings;$figures"
  echo "$backend: kills of the operations checked one by one (lines added, lines deleted, group, deletes, exports):" \
    "$landed_before before the commit, $landed_after after it"
  total_findings=$((total_findings + findings))
}

if [ "$use_sqlite" -eq 1 ]; then
  crash_run sqlite "$work/sqlite"
fi

if [ "$use_pg" -eq 1 ] && stress_postgres_folder crash "$work/pg"; then
  crash_run postgresql "$work/pg"
fi

[ "$total_findings" -eq 0 ] || { echo "crash test: $total_findings findings" >&2; exit 1; }
echo "crash test: no finding"
