#!/usr/bin/env bash
# Builds Vantrel and runs every test. The windows run offscreen. A throwaway
# PostgreSQL server is started for the tests of the shared customer database,
# and a CUPS server with a label printer queue for the label tests.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh

export QT_QPA_PLATFORM=offscreen
pg_cleanup=""
if [ -z "${VANTREL_TEST_PG:-}" ]; then
  if pg_env=$(tools/test-postgres.sh start); then
    eval "$pg_env"
    pg_cleanup="tools/test-postgres.sh stop"
  else
    echo "warning: no PostgreSQL server for the tests; its tests are skipped" >&2
  fi
fi
# A CUPS server of its own with the label printer's queue, for the label tests.
cups_cleanup=""
if [ -z "${VANTREL_TEST_CUPS_QUEUE:-}" ]; then
  if cups_env=$(tools/test-cups.sh start); then
    eval "$cups_env"
    cups_cleanup="tools/test-cups.sh stop"
  else
    echo "warning: no CUPS server for the tests; the label printer's tests are skipped" >&2
  fi
fi
trap '${pg_cleanup:-true}; ${cups_cleanup:-true}' EXIT

ctest --test-dir build --output-on-failure --timeout 900

# The fuzz targets, each from its seed corpus for VANTREL_FUZZ_SECONDS (30;
# 0 leaves them out), in a clang build of their own (build-fuzz), with a fixed
# seed (VANTREL_FUZZ_SEED, 1) so that a run of the tests repeats itself.
if [ "${VANTREL_FUZZ_SECONDS:-30}" -gt 0 ]; then
  VANTREL_FUZZ_SEED="${VANTREL_FUZZ_SEED:-1}" tools/fuzz.sh run "${VANTREL_FUZZ_SECONDS:-30}"
fi
