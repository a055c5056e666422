#!/bin/bash
# A throwaway PostgreSQL cluster for the score server's tests, on a unix socket of its
# own (no port to collide with), run by an ordinary user: the superuser's processes are
# refused by PostgreSQL, so under root the cluster runs as nobody.
#   postgres-cluster.sh start STATE   writes the cluster's URL base to STATE
#   postgres-cluster.sh stop STATE    stops it and removes its folder
# Without PostgreSQL's programs it writes no STATE, and the tests that want it skip.
set -euo pipefail
command=$1
state=$2
bin=/usr/lib/postgresql/15/bin

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

case "$command" in
  start)
    # A cluster left by a run that was cut short goes first.
    "$0" stop "$state"
    [ -x "$bin/initdb" ] || { echo "no PostgreSQL 15 at $bin: its tests skip"; exit 0; }
    folder=$(mktemp -d /tmp/tarblaze-postgres.XXXXXX)
    [ "$(id -u)" -ne 0 ] || chown nobody "$folder"
    as_owner "$bin/initdb" -D "$folder/data" -U tarblaze --auth=trust -E UTF8 \
      --locale=C >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log"; exit 1; }
    as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 30 \
      -o "-c listen_addresses='' -k $folder -c fsync=off -c max_connections=200" start \
      >/dev/null || { cat "$folder/server.log"; exit 1; }
    echo "$folder" >"$state"
    ;;
  stop)
    [ -f "$state" ] || exit 0
    folder=$(cat "$state")
    as_owner "$bin/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null || true
    rm -rf "$folder" "$state"
    ;;
esac
