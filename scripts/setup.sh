# Installs the packages the build and tests need, asking apt only for what is missing.
# Sourced by ./play and ./check.

PLUNGE_PACKAGES=(
  cmake ninja-build pkg-config g++
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev libsdl2-ttf-dev fonts-dejavu-core
  libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libcpp-httplib-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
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

# plunge_build DIR BUILD_TYPE [cmake args...]
plunge_build() {
  local dir="$1" type="$2"
  shift 2
  cmake -S "$PLUNGE_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}
