# Shared by ./test and ./play: installs the Debian packages the build needs (only when run as root).
PIZZA_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libpng-dev libjpeg62-turbo-dev zlib1g-dev libfreetype-dev
  libtinyxml2-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless fonts-dejavu-core
  clang-14 libclang-rt-14-dev # the fuzz targets: libFuzzer
)

pizza_install_deps() {
  local missing=()
  for p in "${PIZZA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing Debian packages (run as root to install): ${missing[*]}" >&2
    return 0
  fi
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null ||
    { apt-get update >/dev/null && apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; }
}

pizza_configure_build() { # <build dir> [cmake args...]
  local dir=$1; shift
  cmake -S "$PIZZA_ROOT" -B "$dir" -G Ninja "$@" >/dev/null || return 1
  cmake --build "$dir" --parallel "${PIZZA_JOBS:-$(nproc)}"
}
