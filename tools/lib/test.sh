# The `test` command: builds with the sanitizers and runs every suite, then
# prints one closing line summing them all. Sourced by the entry script.

# Suites outside CTest, in order. Each prints `N passed, N failed` last and
# exits non-zero on failure. The desktop host's tests, the window under Xvfb
# included, run in CTest.
SUITES=(db/tests/run server/tests/compat/run web/tests/run web/e2e/run)

TOTAL_PASSED=0
TOTAL_FAILED=0
SUMMARY=()

# record NAME LOG STATUS SECONDS: adds a suite's counts from its closing line.
record() {
  local name=$1 log=$2 status=$3 seconds=$4
  local line passed=0 failed=0
  line=$(grep -E '^([A-Za-z-]+: )?[0-9]+ passed, [0-9]+ failed' "$log" | tail -n 1)
  if [ -n "$line" ]; then
    passed=$(sed -E 's/^([A-Za-z-]+: )?([0-9]+) passed.*/\2/' <<<"$line")
    failed=$(sed -E 's/^([A-Za-z-]+: )?[0-9]+ passed, ([0-9]+) failed.*/\2/' <<<"$line")
  fi
  # A suite that crashed or failed without saying so still counts as a failure.
  if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then
    failed=1
  fi
  TOTAL_PASSED=$((TOTAL_PASSED + passed))
  TOTAL_FAILED=$((TOTAL_FAILED + failed))
  SUMMARY+=("$(printf '%-24s %5d passed %4d failed %6ss' "$name" "$passed" "$failed" "$seconds")")
}

run_ctest() {
  local log=$1
  say "C++ tests (ctest)"
  local started=$SECONDS status
  ctest --test-dir "$GASTROVIA_BUILD_DIR" --output-on-failure --timeout 900 -j "$(nproc)" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  # CTest's own summary: "97% tests passed, 1 tests failed out of 40".
  local line total failed
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  failed=$(sed -E 's/.*tests passed, ([0-9]+) tests failed.*/\1/' <<<"$line")
  printf '%d passed, %d failed\n' "$((${total:-0} - ${failed:-0}))" "${failed:-0}" >>"$log"
  record ctest "$log" "$status" $((SECONDS - started))
}

run_suite() {
  local suite=$1 log=$2
  say "suite $suite"
  local started=$SECONDS status
  # The suites drive the sanitizer build of the server; leak reports at its
  # exit would drown the suite's own output, while memory errors still abort.
  ASAN_OPTIONS=detect_leaks=0 "$GASTROVIA_ROOT/$suite" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  record "$suite" "$log" "$status" $((SECONDS - started))
}

cmd_test() {
  local started=$SECONDS
  cmd_setup
  build_web
  build_native test Sanitize
  export GASTROVIA_BUILD_DIR
  GASTROVIA_BUILD_DIR=$(build_dir test)
  local logs
  logs=$(mktemp -d)
  run_ctest "$logs/ctest.log"
  local suite
  for suite in "${SUITES[@]}"; do
    # A listed suite that is gone must not pass by being skipped.
    if [ ! -x "$GASTROVIA_ROOT/$suite" ]; then
      warn "suite $suite is listed but missing (or not executable)"
      record "$suite" /dev/null 1 0
      continue
    fi
    run_suite "$suite" "$logs/$(tr / - <<<"$suite").log"
  done
  rm -rf "$logs"
  say "summary ($(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s)"
  printf '%s\n' "${SUMMARY[@]}"
  printf '%d passed, %d failed\n' "$TOTAL_PASSED" "$TOTAL_FAILED"
  [ "$TOTAL_FAILED" -eq 0 ]
}
