#!/usr/bin/env bash
# Builds Vantrel and runs every test. The windows run offscreen. A throwaway
# PostgreSQL server is started for the tests of the shared customer database.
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
trap '${pg_cleanup:-true}' EXIT

ctest --test-dir build --output-on-failure --timeout 900
