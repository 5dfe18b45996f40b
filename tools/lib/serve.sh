# The `server` and `run` commands. Sourced by the entry script.

server_binary() { printf '%s/server/gastrovia-server\n' "$(build_dir release)"; }

prepare_release() {
  cmd_setup
  build_web
  build_native release Release
}

cmd_server() {
  prepare_release
  exec "$(server_binary)" "$@"
}

has_display() { [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; }

# Starts the server in the background and waits for its ready line; sets
# SERVER_PID and SERVER_URL.
start_server_in_background() {
  local ready_file
  ready_file=$(mktemp)
  "$(server_binary)" "$@" >"$ready_file" &
  SERVER_PID=$!
  while ! grep -q '^ready ' "$ready_file"; do
    if ! kill -0 "$SERVER_PID" 2>/dev/null; then
      cat "$ready_file"
      rm -f "$ready_file"
      wait "$SERVER_PID"
      die "the server did not start (see its message above)"
    fi
    sleep 0.2
  done
  cat "$ready_file"
  SERVER_URL=$(sed -n 's/^ready //p' "$ready_file")
  rm -f "$ready_file"
}

stop_server() {
  [ -n "${SERVER_PID:-}" ] || return 0
  kill -TERM "$SERVER_PID" 2>/dev/null
  wait "$SERVER_PID" 2>/dev/null
  SERVER_PID=
}

cmd_run() {
  prepare_release
  start_server_in_background "$@"
  trap 'stop_server; exit 130' INT TERM
  if has_display; then
    say "opening the desktop program against $SERVER_URL"
    GASTROVIA_BACKEND_URL=$SERVER_URL "$(build_dir release)/host/gastrovia"
    stop_server
    return
  fi
  say "no display: the server keeps running; open $SERVER_URL in a browser (Ctrl-C stops it)"
  wait "$SERVER_PID"
}
