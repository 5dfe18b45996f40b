# shellcheck shell=bash
# Shared by the database suite and the database benchmarks: start and stop a
# throw-away cluster and apply the schema to it. Source it; it defines
# functions and the variables PGHOST, PGDATABASE, PGUSER.

pg_bin="$(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"

# initdb and postgres refuse to run as root: run them as the postgres user.
as_cluster_owner() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

cluster_start() {
  cluster_dir="$(mktemp -d /tmp/gastrovia-db.XXXXXX)"
  if [[ $(id -u) -eq 0 ]]; then
    chown postgres: "$cluster_dir"
  fi
  as_cluster_owner "$pg_bin/initdb" -D "$cluster_dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-sync > "$cluster_dir/initdb.log"
  as_cluster_owner "$pg_bin/pg_ctl" -D "$cluster_dir/data" -l "$cluster_dir/server.log" -w \
    -o "-c listen_addresses='' -k $cluster_dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=50 -c wal_level=logical" \
    start > /dev/null
  export PGHOST="$cluster_dir" PGUSER=postgres PGDATABASE=gastrovia
  as_cluster_owner "$pg_bin/createdb" -h "$cluster_dir" -U postgres gastrovia
}

cluster_stop() {
  if [[ -n "${cluster_dir:-}" && -d "$cluster_dir" ]]; then
    as_cluster_owner "$pg_bin/pg_ctl" -D "$cluster_dir/data" -m fast -w stop > /dev/null || true
    rm -rf "$cluster_dir"
  fi
}

run_sql_file() {
  "$pg_bin/psql" -X -q -At -v ON_ERROR_STOP=1 -f "$1"
}

# The platform first, then the application, each file in one transaction.
apply_schema() {
  local file
  for file in "$1"/platform/*.sql "$1"/migrations/*.sql; do
    "$pg_bin/psql" -X -q -v ON_ERROR_STOP=1 --single-transaction -f "$file" > /dev/null
  done
}

# pgbench with the given script, clients and transactions per client.
run_pgbench() {
  "$pg_bin/pgbench" -n -f "$1" -c "$2" -j 2 -t "$3" 2>&1
}
