# The `release` command: builds the desktop program, signs it with minisign,
# writes latest.json and publishes both in a server's public storage bucket
# "atualizacoes", from which the restaurant's terminals update themselves.
# Sourced by the entry script.

release_usage() {
  cat <<'USAGE'
usage: ./gastrovia release --key FILE [options]

  --key FILE        minisign secret key (or GASTROVIA_MINISIGN_KEY); a key with
                    a password reads it from GASTROVIA_MINISIGN_PASSWORD, else
                    minisign asks for it
  --url URL         public address of the server the terminals use
                    [GASTROVIA_BACKEND_URL, else http://127.0.0.1:54321]
  --storage DIR     that server's storage folder (GASTROVIA_STORAGE_DIR of the
                    server) [~/.local/share/gastrovia/server/storage]
  --notes TEXT      release notes shown to nobody but kept in latest.json
  --program FILE    publish this already built program instead of building one
  --version X.Y.Z   the version FILE carries (only with --program)

The program is built with the key's public half, so it accepts only updates
signed by the same key.
USAGE
}

# The version the sources carry: the CMake project's.
source_version() {
  sed -n 's/^project(Gastrovia VERSION \([0-9][0-9.]*\) .*/\1/p' "$GASTROVIA_ROOT/CMakeLists.txt"
}

# Runs minisign with the key's password on its standard input when one is given.
minisign_with_password() {
  if [ -n "${GASTROVIA_MINISIGN_PASSWORD:-}" ]; then
    printf '%s\n' "$GASTROVIA_MINISIGN_PASSWORD" | minisign "$@"
  else
    minisign "$@"
  fi
}

# The base64 line of the public key that belongs to a secret key.
public_key_of() {
  local secret=$1 work=$2
  minisign_with_password -R -s "$secret" -p "$work/key.pub" >/dev/null ||
    die "could not read the public key from $secret (wrong password?)"
  sed -n '2p' "$work/key.pub"
}

# latest.json for one program: version, notes, date and this platform's entry.
write_manifest() {
  local version=$1 notes=$2 url=$3 signature=$4 output=$5
  node -e '
    const [version, notes, url, signature, output] = process.argv.slice(1);
    const manifest = {
      version,
      notes,
      pub_date: new Date().toISOString().replace(/\.\d{3}Z$/, "Z"),
      platforms: { "linux-x86_64": { url, signature } },
    };
    require("fs").writeFileSync(output, JSON.stringify(manifest, null, 2) + "\n");
  ' "$version" "$notes" "$url" "$signature" "$output"
}

cmd_release() {
  local key=${GASTROVIA_MINISIGN_KEY:-} url=${GASTROVIA_BACKEND_URL:-http://127.0.0.1:$(development_value port)}
  local storage=${HOME}/.local/share/gastrovia/server/storage notes="" program="" version=""
  while [ $# -gt 0 ]; do
    case "$1" in
      --key) key=${2:-}; shift 2 ;;
      --url) url=${2:-}; shift 2 ;;
      --storage) storage=${2:-}; shift 2 ;;
      --notes) notes=${2:-}; shift 2 ;;
      --program) program=${2:-}; shift 2 ;;
      --version) version=${2:-}; shift 2 ;;
      -h | --help) release_usage; return 0 ;;
      *) release_usage >&2; die "unknown release option '$1'" ;;
    esac
  done
  [ -n "$key" ] || { release_usage >&2; die "give the minisign secret key with --key FILE"; }
  [ -r "$key" ] || die "cannot read the minisign key $key"
  command -v minisign >/dev/null 2>&1 || die "minisign is missing: ./gastrovia setup installs it"
  url=${url%/}
  case "$url" in
    http://* | https://*) ;;
    *) die "--url must be an http(s) address, e.g. https://loja.example.com" ;;
  esac

  local work
  work=$(mktemp -d)
  # shellcheck disable=SC2064 # expand now: the folder is fixed
  trap "rm -rf '$work'" RETURN

  if [ -n "$program" ]; then
    [ -x "$program" ] || die "$program is not a program file"
    [ -n "$version" ] || die "--program needs --version X.Y.Z"
  else
    [ -z "$version" ] || die "--version only goes with --program: a build carries the sources' version"
    version=$(source_version)
    local public dir
    public=$(public_key_of "$key" "$work")
    dir=$(build_dir release)
    cmd_setup
    build_web
    say "building the desktop program $version for release"
    cmake -S "$GASTROVIA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DGASTROVIA_BACKEND_URL="$url" -DGASTROVIA_UPDATE_PUBLIC_KEY="$public" >/dev/null ||
      die "configuring the build failed"
    cmake --build "$dir" --target gastrovia -j "$(nproc)" || die "the build failed"
    program=$dir/host/gastrovia
  fi
  [[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || die "version '$version' is not X.Y.Z"

  local name=gastrovia-$version
  cp "$program" "$work/$name"
  say "signing $name"
  minisign_with_password -S -s "$key" -m "$work/$name" -x "$work/$name.minisig" \
    -t "gastrovia $version" >/dev/null || die "signing failed"
  write_manifest "$version" "$notes" \
    "$url/storage/v1/object/public/atualizacoes/$name" \
    "$(base64 -w0 "$work/$name.minisig")" "$work/latest.json" || die "writing latest.json failed"

  # The program first and the manifest last, each renamed into place, so a
  # terminal never reads a manifest that points at a file not there yet.
  local bucket=$storage/atualizacoes
  mkdir -p "$bucket" || die "cannot create $bucket"
  local file
  for file in "$name" latest.json; do
    if ! cp "$work/$file" "$bucket/.$file.tmp" || ! mv -f "$bucket/.$file.tmp" "$bucket/$file"; then
      die "publishing $file into $bucket failed"
    fi
  done
  say "published $version: $url/storage/v1/object/public/atualizacoes/latest.json"
}
