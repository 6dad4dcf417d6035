#!/usr/bin/env bash
# Installs missing Debian packages. Sourced by play.sh and test.sh.
# usage: ensure_packages pkg...
BUILD_PACKAGES=(build-essential cmake ninja-build ccache pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libfontconfig-dev
    libtweeny-dev libpcg-cpp-dev nlohmann-json3-dev libsqlite3-dev libspdlog-dev libfmt-dev
    libcli11-dev libimgui-dev fonts-noto-core fonts-noto-cjk fonts-material-design-icons-iconfont)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick
    clang libclang-rt-14-dev openjdk-17-jdk-headless sqlite3 vorbis-tools clang-format python3)
# The browser build (scripts/web.sh) and its tests: the compiler, node with npm for the page
# tests' tools, and Debian's Chromium (never a browser downloaded by a tool).
# npm comes with some builds of nodejs and as its own package with Debian's: ensure_npm.
WEB_PACKAGES=(emscripten nodejs node-acorn chromium fonts-material-design-icons-iconfont fonts-noto-core fonts-noto-cjk
    cmake ninja-build ccache python3 libharfbuzz-bin woff2 vorbis-tools lame)

ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Clearway needs these Debian packages. Install them with:" >&2
        echo "  sudo apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
}

jobs_count() {
    local n
    n=$(nproc 2>/dev/null || echo 2)
    echo "$n"
}

ensure_npm() {
    command -v npm >/dev/null 2>&1 || ensure_packages npm
}
