# The `bench` command: every benchmark of bench/*/run against the release
# build; each prints its figures as ratios against a baseline run beside it.

cmd_bench() {
  prepare_release
  export GASTROVIA_BUILD_DIR
  GASTROVIA_BUILD_DIR=$(build_dir release)
  local runner status=0 ran=0
  for runner in "$GASTROVIA_ROOT"/bench/*/run; do
    [ -x "$runner" ] || continue
    ran=$((ran + 1))
    say "benchmark ${runner#"$GASTROVIA_ROOT"/}"
    "$runner" "$@" || status=1
  done
  [ "$ran" -gt 0 ] || warn "no benchmarks found under bench/"
  return "$status"
}
