# Set-up shared by the stress tests (tools/crash-test.sh, tools/load-test.sh).
# Sourced after the options are read, with source_dir and build set.

# stress_prepare NAME PASSWORD: checks the build, makes the work folder (the
# run's files, removed at exit with the server and database the run started)
# and sets cli, stress, work and password; VANTREL_PASSWORD logs commands on.
stress_prepare() {
  cli="$build/src/cli/vantrel-cli"
  stress="$build/tests/vantrel-stress"
  [ -x "$cli" ] && [ -x "$stress" ] || { echo "build vantrel-cli and vantrel-stress first" >&2; exit 2; }

  work=$(mktemp -d "/tmp/vantrel-$1.XXXXXX")
  pg_started=""
  pg_database=""
  trap stress_cleanup EXIT
  # The programs run from copies, so that a build during the run does not
  # replace them; a copy finds the shipped reference data through the variable.
  mkdir "$work/bin"
  cp "$cli" "$stress" "$work/bin/"
  cli="$work/bin/vantrel-cli"
  stress="$work/bin/vantrel-stress"
  export VANTREL_REFERENCE_DATA="${VANTREL_REFERENCE_DATA:-$source_dir/data/reference}"
  password="$2"
  export VANTREL_PASSWORD="$password"
}

stress_cleanup() {
  if [ -n "$pg_database" ]; then
    psql "$VANTREL_TEST_PG dbname=postgres" -qc "DROP DATABASE IF EXISTS $pg_database WITH (FORCE)" >/dev/null 2>&1 || true
  fi
  if [ -n "$pg_started" ]; then
    "$source_dir/tools/test-postgres.sh" stop
    rm -rf "$VANTREL_PG_DIR"
  fi
  rm -rf "$work"
}

# make_installation DIR: a new installation, its ADMIN password changed; a
# connection file in DIR first puts its customer database on the server.
make_installation() {
  local dir="$1"
  "$cli" init --data "$dir" >/dev/null || exit 1
  VANTREL_PASSWORD=shipment VANTREL_NEW_PASSWORD="$password" "$cli" --data "$dir" --user admin user passwd \
    </dev/null >/dev/null 2>&1 || exit 1
}

# stress_postgres_folder NAME DIR: a new database on the test server (the one
# VANTREL_TEST_PG names, or one of the run's own) and DIR holding the
# connection file to it. Fails, saying so, when there is no test server.
stress_postgres_folder() {
  if [ -z "${VANTREL_TEST_PG:-}" ]; then
    # A server of its own (its folder and port), never one that a test run shares.
    export VANTREL_PG_DIR="/tmp/vantrel-stress-pg.$$" VANTREL_PG_PORT=$((55000 + RANDOM % 1000))
    local pg_env
    if pg_env=$("$source_dir/tools/test-postgres.sh" start 2>/dev/null); then
      eval "$pg_env"
      pg_started=1
    fi
  fi
  if [ -z "${VANTREL_TEST_PG:-}" ] || ! command -v psql >/dev/null; then
    echo "postgresql: skipped (no test server)"
    return 1
  fi
  pg_database="vantrel_$1_$$_$RANDOM"
  psql "$VANTREL_TEST_PG dbname=postgres" -qc "CREATE DATABASE $pg_database" >/dev/null || exit 1
  local host port user
  host=$(sed -n 's/.*host=\([^ ]*\).*/\1/p' <<<"$VANTREL_TEST_PG")
  port=$(sed -n 's/.*port=\([^ ]*\).*/\1/p' <<<"$VANTREL_TEST_PG")
  user=$(sed -n 's/.*user=\([^ ]*\).*/\1/p' <<<"$VANTREL_TEST_PG")
  mkdir -m 700 "$2" || exit 1
  echo "Driver=QPSQL;Host=$host;Port=$port;Initial Catalog=$pg_database;User ID=$user;Password=HOLDER" \
    >"$2/ConnectCustDB.ini"
  (umask 077; echo unused >"$2/ConnectCustDB.password")
}
