#!/usr/bin/env bash
# Runs the deployment of deploy/ on loopback and checks that a copy dying behind nginx costs no
# request: a throwaway PostgreSQL cluster (scripts/pg-cluster.sh), three copies on it, nginx with
# the site deploy/brickshot.nginx as shipped (only its ports swapped for this run's), and
# brickshot-load through nginx for 20 s of mixed requests (time, score posts, board reads) while
# one copy is killed (SIGKILL) and started again on its port. Everything listens on 127.0.0.1
# and is stopped at the end. The last line is "served N failed M p50 X ms p99 Y ms"; any failed
# request fails the check.
#   DEPLOY_SECONDS=S DEPLOY_CLIENTS=C  change the load. Expects a build in build/ (or $BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
seconds="${DEPLOY_SECONDS:-20}"
clients="${DEPLOY_CLIENTS:-16}"

nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"
if [[ ! -x "$nginx_bin" ]]; then
  echo "deploy-check: nginx is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
for tool in brickshot-server brickshot-load; do
  if [[ ! -x "$build/server/$tool" ]]; then
    echo "deploy-check: $build/server/$tool is missing: build first" >&2
    exit 1
  fi
done

source "$root/scripts/pg-cluster.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/brickshot-deploy-XXXXXX")"
chmod 755 "$work"  # nginx's workers run as nobody when we are root
copy_pids=()
nginx_pid=""
load_pid=""
cleanup() {
  [[ -z "$load_pid" ]] || kill "$load_pid" 2>/dev/null || true
  for pid in "${copy_pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  [[ -z "$nginx_pid" ]] || kill -QUIT "$nginx_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  pg_cluster_stop
  rm -rf "$work"
}
trap cleanup EXIT

pg_cluster_start
# The board the load posts to (scores below a million), declared as an operator would.
mkdir -p "$work/data"
echo '{"deploy": {"max": 1000000}}' >"$work/data/boards.json"

# start_copy INDEX PORT: one copy on PORT (0: a free one); its port goes to ports[INDEX].
ports=()
start_copy() {
  local i="$1" out="$work/copy$1.out"
  : >"$out"
  # As deploy/brickshot-server@.service runs them, with the rate limits off: one load client
  # plays the part of many players here.
  "$build/server/brickshot-server" --port "$2" --data "$work/data" --database "$PG_URL" \
    --connections-per-address 0 --trust-proxy 127.0.0.1 --player-rate 0 --post-rate 0 --threads 8 \
    >"$out" 2>>"$work/copy$i.log" &
  copy_pids[$i]=$!
  local line
  for _ in $(seq 400); do
    line="$(head -n 1 "$out" 2>/dev/null || true)"
    if [[ "$line" == "listening on "* ]]; then
      ports[$i]="${line##*:}"
      return 0
    fi
    kill -0 "${copy_pids[$i]}" 2>/dev/null || break
    sleep 0.05
  done
  echo "deploy-check: copy $i did not start" >&2
  cat "$work/copy$i.log" >&2
  return 1
}
for i in 0 1 2; do start_copy "$i" 0; done

# The site as shipped, pointed at this run's copies and listening on a free loopback port.
mkdir -p "$work/tmp"
cat >"$work/nginx.conf" <<CONF
worker_processes 2;
pid $work/nginx.pid;
error_log $work/nginx-error.log warn;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $work/tmp/body;
  proxy_temp_path $work/tmp/proxy;
  fastcgi_temp_path $work/tmp/fastcgi;
  uwsgi_temp_path $work/tmp/uwsgi;
  scgi_temp_path $work/tmp/scgi;
  include $work/site.conf;
}
CONF
started=""
for _ in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 30000))
  sed -e "s/127\.0\.0\.1:8651 /127.0.0.1:${ports[0]} /" -e "s/127\.0\.0\.1:8652 /127.0.0.1:${ports[1]} /" \
    -e "s/127\.0\.0\.1:8653 /127.0.0.1:${ports[2]} /" -e "s/^\( *\)listen 80;/\1listen 127.0.0.1:$port;/" \
    -e "/listen \[::\]:80;/d" "$root/deploy/brickshot.nginx" >"$work/site.conf"
  if [[ "$(grep -c -e "127.0.0.1:${ports[0]} " -e "127.0.0.1:${ports[1]} " -e "127.0.0.1:${ports[2]} " \
    -e "listen 127.0.0.1:$port;" "$work/site.conf")" != 4 ]]; then
    echo "deploy-check: deploy/brickshot.nginx no longer has the lines this check rewrites" >&2
    exit 1
  fi
  "$nginx_bin" -e "$work/nginx-error.log" -p "$work" -c "$work/nginx.conf" -g "daemon off;" &
  nginx_pid=$!
  for _ in $(seq 100); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      started=yes
      break
    fi
    kill -0 "$nginx_pid" 2>/dev/null || break
    sleep 0.05
  done
  [[ -z "$started" ]] || break
  kill -QUIT "$nginx_pid" 2>/dev/null || true
  wait "$nginx_pid" 2>/dev/null || true
  nginx_pid=""
done
if [[ -z "$started" ]]; then
  echo "deploy-check: nginx did not start" >&2
  cat "$work/nginx-error.log" >&2
  exit 1
fi
echo "deploy-check: nginx on 127.0.0.1:$port, copies on ${ports[*]}, PostgreSQL on $PG_PORT"

"$build/server/brickshot-load" --url "http://127.0.0.1:$port" --kind mix --seconds "$seconds" \
  --clients "$clients" --board deploy >"$work/load.out" 2>&1 &
load_pid=$!
# A quarter in, the second copy dies mid-request; a quarter later it is back on its port.
sleep "$(awk "BEGIN { print $seconds / 4 }")"
kill -KILL "${copy_pids[1]}"
wait "${copy_pids[1]}" 2>/dev/null || true
echo "deploy-check: copy on ${ports[1]} killed"
sleep "$(awk "BEGIN { print $seconds / 4 }")"
start_copy 1 "${ports[1]}"
echo "deploy-check: copy on ${ports[1]} started again"
status=0
wait "$load_pid" || status=$?
load_pid=""
cat "$work/load.out"
line="$(grep "requests=" "$work/load.out" || true)"
if [[ -z "$line" ]]; then
  echo "deploy-check: the load client printed no figures" >&2
  exit 1
fi
field() { sed -n "s/.* $1=\([0-9.]*\).*/\1/p" <<<"$line"; }
requests="$(field requests)"
failed="$(field errors)"
retried="$(grep -c "while connecting to upstream\|while reading response header from upstream\|upstream prematurely closed" "$work/nginx-error.log" || true)"
echo "deploy-check: nginx sent $retried requests to another copy (the killed copy's in-flight and refused ones)"
if [[ "$failed" != 0 || "$status" != 0 ]]; then tail -n 20 "$work/nginx-error.log" >&2 || true; fi
echo "served $((requests - failed)) failed $failed p50 $(field p50_ms) ms p99 $(field p99_ms) ms"
[[ "$failed" == 0 && "$status" == 0 ]]
