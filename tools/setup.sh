#!/usr/bin/env bash
# Shared by run.sh, test.sh and fuzz.sh (sourced): installs the Debian packages
# that are missing and builds, quietly, into a build folder of its own.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running the program needs.
build_packages=(cmake g++ ninja-build qt6-base-dev qt6-serialport-dev libgl-dev libxcb-xkb-dev)
# What only the tests need besides: desktop entry, metainfo and .deb checks (lintian
# and the binutils that split off the debug information), and the real-X tests.
test_packages=(desktop-file-utils appstream dpkg-dev lintian binutils xvfb xdotool openbox)

ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]} ..."
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# configure BUILD_DIR [cmake options...]
configure() {
    local dir=$1
    shift
    local launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        # Lets ccache keep compiles that use the precompiled headers, and share
        # them between checkouts in other folders.
        export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        export CCACHE_BASEDIR=$top
    fi
    # A folder configured for another generator by an older checkout is only output.
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
        rm -rf "$dir"
    fi
    mkdir -p "$dir"
    # Line tables are enough for backtraces and sanitizer reports, and full debug
    # information would make the first build a third slower.
    if ! cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "${launcher[@]}" "$@" \
        >"$dir/configure.log" 2>&1; then
        cat "$dir/configure.log" >&2
        echo "Configuring failed (log: $dir/configure.log)" >&2
        return 1
    fi
}

# Keeps every line of the build in the log; on a terminal shows one line of progress.
show_progress() {
    local log=$1 line
    while IFS= read -r line; do
        printf '%s\n' "$line" >>"$log"
        if [ -t 1 ] && [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
            printf '\rBuilding: step %s of %s ' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
        fi
    done
    if [ -t 1 ]; then printf '\r\033[K'; fi
}

# build BUILD_DIR [targets...]: quiet, the whole output in BUILD_DIR/build.log (or
# in $build_log) and the errors on the screen when it fails.
build() {
    local dir=$1
    shift
    local log=${build_log:-$dir/build.log} started=$SECONDS targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    : >"$log"
    if ! cmake --build "$dir" "${targets[@]}" 2>&1 | show_progress "$log"; then
        grep -A15 -E '^FAILED:' "$log" | head -80 >&2
        echo "Build failed (log: $log)" >&2
        return 1
    fi
    local steps
    steps=$(grep -oE '^\[[0-9]+/[0-9]+\]' "$log" | tail -1 | tr -d '[]' | cut -d/ -f2)
    echo "Built ${*:-everything} in $((SECONDS - started)) s${steps:+, $steps steps} (log: $log)"
}
