# Builds the pages and the C++ programs. Sourced by the entry script.

build_web() {
  say "building the pages (web/dist)"
  (cd "$GASTROVIA_ROOT/web" && npm run --silent build) || die "building the pages failed"
}

# build_native TYPE CMAKE_BUILD_TYPE: configures once, then builds incrementally.
build_native() {
  local dir
  dir=$(build_dir "$1")
  say "building the programs ($2) in ${dir#"$GASTROVIA_ROOT"/}"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$GASTROVIA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$2" >/dev/null ||
      die "configuring the build failed"
  fi
  cmake --build "$dir" -j "$(nproc)" || die "the build failed"
}

# The Windows program alone, cross-compiled with MinGW-w64 (the test build makes it too, in
# build/test/windows, and runs it under Wine). With GASTROVIA_WEBVIEW2_SDK naming the unpacked
# WebView2 SDK it gets its window, which embeds the pages.
cmd_windows() {
  setup_debian_packages
  local dir sdk=()
  dir=$(build_dir windows)
  if [ -n "${GASTROVIA_WEBVIEW2_SDK:-}" ]; then
    sdk=(-DGASTROVIA_WEBVIEW2_SDK="$GASTROVIA_WEBVIEW2_SDK")
    build_web
  fi
  say "building the Windows program in ${dir#"$GASTROVIA_ROOT"/}"
  if [ ! -f "$dir/build.ninja" ] || [ ${#sdk[@]} -gt 0 ]; then
    cmake -S "$GASTROVIA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$GASTROVIA_ROOT/cmake/mingw-w64-x86_64.cmake" "${sdk[@]}" >/dev/null ||
      die "configuring the Windows build failed"
  fi
  cmake --build "$dir" -j "$(nproc)" --target gastrovia || die "the Windows build failed"
  say "ready: $dir/host/platform/windows/gastrovia.exe (try: wine gastrovia.exe --command get_app_version)"
}
