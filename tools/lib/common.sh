# Shared helpers of the entry script. Sourced, never run.

GASTROVIA_ROOT=${GASTROVIA_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
export GASTROVIA_ROOT

say() { printf '\033[1m==> %s\033[0m\n' "$*"; }
warn() { printf 'gastrovia: %s\n' "$*" >&2; }
die() {
  warn "$*"
  exit 1
}

# Runs a command as root: directly when we are root, else through sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    die "installing system packages needs root: run as root or install sudo"
  fi
}

# Prints the build folder of a build flavour (test, release).
build_dir() { printf '%s/build/%s\n' "$GASTROVIA_ROOT" "$1"; }

# Prints one value of the local development server (port, publishableKey, …)
# from the one file the programs, pages and tests all read it from.
development_value() {
  node -p "require('$GASTROVIA_ROOT/common/development.json').$1"
}
