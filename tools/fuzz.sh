#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) in ./build-fuzz and runs them.
#
#   tools/fuzz.sh build                    configure (once) and build
#   tools/fuzz.sh run [SECONDS] [TARGET...] build, then run each target SECONDS
#                                          (default 30) from its seed corpus
#
# The targets run side by side, as many at once as the machine has cores
# (VANTREL_FUZZ_JOBS): each is one process on one core, as it would be alone,
# and its figures and findings are its own.
#
# VANTREL_FUZZ_SEED fixes the fuzzer's random seed (the test run uses 1, so
# that a clean clone explores the same inputs on every run and a finding
# repeats); without it every run takes a new seed and explores further.
#
# A run starts from fuzz/corpus/<target>/ and the inputs earlier runs kept in
# build-fuzz/corpus/<target>/ (new inputs go there, never into the repository).
# A finding (a crash, a sanitizer report, a broken check, a time-out) is
# written to build-fuzz/findings/<target>/ and makes the script fail; put the
# input into fuzz/corpus/<target>/ once the fault is mended, so that every
# later run tries it again. Each target's figures end the output; the whole
# output of a run is in build-fuzz/logs/<time>-<process>/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-fuzz
targets=(fuzz_connection_string fuzz_report_project fuzz_label_template fuzz_label_text
         fuzz_quantity_text fuzz_reference_csv fuzz_customer_backup fuzz_cli_args fuzz_output_path)

build_targets() {
  # Clones share the compiler cache (cmake/build_speed.cmake sets the same per compile).
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
  if [ ! -f "$build/build.ninja" ]; then
    # Optimised as libFuzzer advises, with line tables only: a sanitizer
    # report names file and line, and the build takes half the time of full
    # debug information.
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
      -DVANTREL_FUZZ=ON -DVANTREL_BUILD_TESTS=OFF >/dev/null
  fi
  cmake --build "$build" -j "$(nproc)"
}

# The dictionary of a target, when it has one: fuzz/<name without fuzz_>.dict.
dictionary_of() {
  local dict="$root/fuzz/${1#fuzz_}.dict"
  if [ -f "$dict" ]; then echo "-dict=$dict"; fi
}

run_target() {
  local target=$1 seconds=$2
  local work="$build/corpus/$target" findings="$build/findings/$target" log="$logs/$target.log"
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  local status=0 seed=()
  if [ -n "${VANTREL_FUZZ_SEED:-}" ]; then seed=(-seed="$VANTREL_FUZZ_SEED"); fi
  # shellcheck disable=SC2046
  (cd "$findings" && nice -n 10 "$build/fuzz/$target" "$work" "$root/fuzz/corpus/$target" \
      $(dictionary_of "$target") -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 "${seed[@]}" -artifact_prefix="$findings/") >"$log" 2>&1 || status=$?
  local done_line executions speed
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    echo "$target: FINDING (exit $status), see $log and $findings/" >&2
    grep -E 'ERROR: |runtime error|fuzz finding|SUMMARY' "$log" | head -5 >&2 || true
    # The input itself, so that a finding on a machine whose files are gone
    # (a CI run) can be brought back: base64 -d > input.
    local input
    for input in "$findings"/*; do
      [ -f "$input" ] || continue
      if [ "$(stat -c %s "$input")" -le 65536 ]; then
        echo "input $(basename "$input") (base64):" >&2
        base64 -w 120 "$input" >&2
      fi
    done
    return 1
  fi
  echo "$target: ${seconds}s, ${executions:-?} runs (${speed:-?}/s), $(echo "$done_line" | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9]+[a-zA-Z]*' || echo "no coverage line"), no finding"
}

command=${1:-run}
case "$command" in
  build)
    build_targets
    ;;
  run)
    seconds=${2:-30}
    shift $(($# > 1 ? 2 : $#))
    chosen=("$@")
    if [ "${#chosen[@]}" -eq 0 ]; then chosen=("${targets[@]}"); fi
    build_targets
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    export QT_QPA_PLATFORM=offscreen
    # The same hashing on every run, so that a fixed seed gives the same inputs.
    export QT_HASH_SEED=0
    # Each run's logs in a folder of their own: runs at the same time keep theirs.
    logs="$build/logs/$(date -u +%Y%m%d-%H%M%S)-$$"
    # Each target's report goes to a file of its own and is printed in the
    # order of the list once all have run.
    jobs=${VANTREL_FUZZ_JOBS:-$(nproc)}
    reports="$logs/reports"
    mkdir -p "$reports"
    pids=()
    for target in "${chosen[@]}"; do
      while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
      ( status=0
        run_target "$target" "$seconds" >"$reports/$target.out" 2>"$reports/$target.err" || status=$?
        echo "$status" >"$reports/$target.status" ) &
      pids+=($!)
    done
    wait "${pids[@]}" || true
    failed=0
    for target in "${chosen[@]}"; do
      cat "$reports/$target.out"
      cat "$reports/$target.err" >&2
      [ "$(cat "$reports/$target.status" 2>/dev/null || echo 1)" -eq 0 ] || failed=1
    done
    exit "$failed"
    ;;
  *)
    echo "usage: tools/fuzz.sh build | run [SECONDS] [TARGET...]" >&2
    exit 2
    ;;
esac
