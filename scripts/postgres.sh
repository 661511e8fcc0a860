# A private PostgreSQL server for the tests and benchmarks: a cluster in a temporary folder,
# listening on a free loopback port and on a socket in that folder, stopped again when the
# calling script exits (normally or not). Sourced by scripts/common.sh.
# shellcheck shell=bash

# start_private_postgres [server options...]
# Exports, when the server is up:
#   KORVANE_TEST_POSTGRES              the owner role's URI of the database "korvane" (makes schemas)
#   KORVANE_TEST_POSTGRES_WORKSTATION  the same database as the role korvane_studio, which has
#                                      no rights until a station grants it row rights
# Where the server cannot start it says why and exports nothing, so the server tests skip.
start_private_postgres() {
  unset KORVANE_TEST_POSTGRES KORVANE_TEST_POSTGRES_WORKSTATION
  local bin
  bin=$(find /usr/lib/postgresql -mindepth 2 -maxdepth 2 -name bin -type d 2>/dev/null | sort -V | tail -1)
  if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    echo "PostgreSQL: no server binaries under /usr/lib/postgresql; the server tests will be skipped"
    return 0
  fi
  # initdb refuses root: as root the cluster belongs to the unprivileged account of Debian's package.
  local as=()
  if [ "$(id -u)" -eq 0 ]; then
    if ! id postgres >/dev/null 2>&1; then
      echo "PostgreSQL: running as root and there is no 'postgres' account; the server tests will be skipped"
      return 0
    fi
    as=(runuser -u postgres --)
  fi
  KORVANE_PG_DIR=$(mktemp -d "${TMPDIR:-/tmp}/korvane-pg.XXXXXX")
  chmod 755 "$KORVANE_PG_DIR"
  [ ${#as[@]} -gt 0 ] && chown postgres "$KORVANE_PG_DIR"
  KORVANE_PG_AS=("${as[@]}")
  KORVANE_PG_BIN=$bin
  trap stop_private_postgres EXIT
  trap "exit 130" INT TERM

  local password port
  password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
  port=$(free_loopback_port)
  printf '%s\n' "$password" >"$KORVANE_PG_DIR/password"
  [ ${#as[@]} -gt 0 ] && chown postgres "$KORVANE_PG_DIR/password"
  if ! "${as[@]}" "$bin/initdb" -D "$KORVANE_PG_DIR/data" -U korvane_admin --pwfile="$KORVANE_PG_DIR/password" \
      -A scram-sha-256 -E UTF8 --locale=C >"$KORVANE_PG_DIR/initdb.log" 2>&1; then
    echo "PostgreSQL: initdb failed (see below); the server tests will be skipped"
    tail -5 "$KORVANE_PG_DIR/initdb.log"
    return 0
  fi
  local options="-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$KORVANE_PG_DIR"
  options+=" -c max_connections=200 $*"
  if ! "${as[@]}" "$bin/pg_ctl" -D "$KORVANE_PG_DIR/data" -l "$KORVANE_PG_DIR/server.log" -w -t 60 \
      -o "$options" start >/dev/null 2>&1; then
    echo "PostgreSQL: the private server did not start (see below); the server tests will be skipped"
    tail -5 "$KORVANE_PG_DIR/server.log"
    return 0
  fi
  if ! PGPASSWORD=$password "$bin/psql" -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U korvane_admin -d postgres \
      >"$KORVANE_PG_DIR/roles.log" 2>&1 <<SQL
CREATE ROLE korvane_owner LOGIN PASSWORD '$password';
CREATE ROLE korvane_studio LOGIN PASSWORD '$password';
CREATE DATABASE korvane OWNER korvane_owner;
SQL
  then
    echo "PostgreSQL: the roles of the private server could not be made; the server tests will be skipped"
    cat "$KORVANE_PG_DIR/roles.log"
    return 0
  fi
  export KORVANE_TEST_POSTGRES="postgresql://korvane_owner:$password@127.0.0.1:$port/korvane"
  export KORVANE_TEST_POSTGRES_WORKSTATION="postgresql://korvane_studio:$password@127.0.0.1:$port/korvane"
  echo "PostgreSQL: private server on 127.0.0.1:$port ($($bin/postgres --version)), data in $KORVANE_PG_DIR"
}

stop_private_postgres() {
  [ -n "${KORVANE_PG_DIR:-}" ] || return 0
  if [ -f "$KORVANE_PG_DIR/data/postmaster.pid" ]; then
    "${KORVANE_PG_AS[@]}" "$KORVANE_PG_BIN/pg_ctl" -D "$KORVANE_PG_DIR/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$KORVANE_PG_DIR"
  KORVANE_PG_DIR=""
}

# A TCP port on 127.0.0.1 that nothing listens on, from the dynamic range.
free_loopback_port() {
  local port
  for _ in $(seq 50); do
    port=$((20000 + RANDOM % 30000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return 0; }
  done
  echo 54329
}
