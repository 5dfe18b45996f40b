# Installs what is missing: Debian packages listed in the repository, then the
# npm packages of every folder with a lockfile. Idempotent: a second run only
# checks. Sourced by the entry script.

debian_packages_wanted() {
  cat "$GASTROVIA_ROOT"/tools/debian-packages.txt "$GASTROVIA_ROOT"/*/debian-packages.txt 2>/dev/null |
    sed -e 's/#.*//' -e 's/[[:space:]]//g' | grep -v '^$' | sort -u
}

debian_package_installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

setup_debian_packages() {
  command -v dpkg-query >/dev/null 2>&1 || die "setup needs a Debian-like system (dpkg and apt-get)"
  local missing=()
  local package
  while read -r package; do
    debian_package_installed "$package" || missing+=("$package")
  done < <(debian_packages_wanted)
  if [ ${#missing[@]} -eq 0 ]; then
    say "system packages: all present"
    return
  fi
  say "installing ${#missing[@]} system packages: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
    die "apt-get update failed; check the package sources"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" ||
    die "installing system packages failed (see apt-get's message above)"
}

require_node() {
  command -v node >/dev/null 2>&1 || die "Node.js 20.19 or newer is needed for the pages; install it (Debian: nodejs from a current source)"
  local version
  version=$(node -p 'process.versions.node')
  node -e 'const [a,b]=process.versions.node.split(".").map(Number); process.exit(a>20||(a===20&&b>=19)?0:1)' ||
    die "Node.js $version is too old for the pages; 20.19 or newer is needed"
}

# `npm ci` only when node_modules is missing or older than the lockfile.
setup_npm_folder() {
  local folder=$1
  local stamp="$folder/node_modules/.gastrovia-lock-stamp"
  if [ -f "$stamp" ] && cmp -s "$stamp" "$folder/package-lock.json"; then
    return
  fi
  say "installing npm packages in ${folder#"$GASTROVIA_ROOT"/}"
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error) ||
    die "npm ci failed in $folder"
  cp "$folder/package-lock.json" "$stamp"
}

setup_npm_packages() {
  require_node
  local lockfile
  while read -r lockfile; do
    setup_npm_folder "$(dirname "$lockfile")"
  done < <(find "$GASTROVIA_ROOT" -name package-lock.json -not -path '*/node_modules/*' -not -path "$GASTROVIA_ROOT/build/*" | sort)
  say "npm packages: up to date"
}

cmd_setup() {
  setup_debian_packages
  setup_npm_packages
}
