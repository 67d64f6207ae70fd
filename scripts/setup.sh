# Installs the packages the build and tests need, asking apt only for what is missing.
# Sourced by ./play and ./check.

PLUNGE_PACKAGES=(
  cmake ninja-build pkg-config g++
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev libsdl2-ttf-dev libpng-dev libgif-dev fonts-dejavu-core fonts-league-spartan fonts-lato
  libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libcpp-httplib-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev ccache
  emscripten chromium dpkg-dev python3-fonttools
)

plunge_install_missing() {
  local missing=()
  local package
  for package in "${PLUNGE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

# plunge_configure DIR BUILD_TYPE [cmake args...]
plunge_configure() {
  local dir="$1" type="$2"
  shift 2
  cmake -S "$PLUNGE_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
}

# plunge_build DIR BUILD_TYPE [cmake args...]: configures and builds every target.
plunge_build() {
  plunge_configure "$@"
  cmake --build "$1" --parallel "$(nproc)"
}

# Editors and clang tools find the release build's compile commands at the root.
plunge_link_compile_commands() {
  ln -sfn build/release/compile_commands.json "$PLUNGE_ROOT/compile_commands.json"
}

# The browser build: emscripten needs Debian's node modules, and the libraries it links come
# from scripts/web-deps.sh's cache (built there when missing).
# plunge_web_configure DIR [cmake args...]
plunge_web_configure() {
  local dir="$1" prefix
  shift
  export NODE_PATH=/usr/share/nodejs
  prefix="$("$PLUNGE_ROOT/scripts/web-deps.sh" | tail -n 1)"
  emcmake cmake -S "$PLUNGE_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLUNGE_WEB_DEPS="$prefix" \
    -DPLUNGE_BENCH=OFF "$@" >/dev/null
}
