#!/usr/bin/env bash
# start_on_x.sh PROGRAM DATA_DIR FIRST_PAINT_PROBE
#
# Starts the program on Qt's X platform, on an X server of its own without a window
# manager that resets whenever its last client leaves, as xvfb-run's does: the
# display check before the application object must let it start, and must not
# leave the server resetting while Qt connects. The probe (bench/startup) ends the
# program once its first window is painted. Skips where Xvfb is not installed.
set -euo pipefail
program=$1
data=$2
probe=$3
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 77; }
# Without the probe nothing would end the program.
[ -f "$probe" ] || { echo "FAIL: the first-paint probe $probe is not built" >&2; exit 1; }

work=$(mktemp -d)
server=
finish() {
    [ -z "$server" ] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || :; }
    rm -rf "$work"
}
trap finish EXIT
Xvfb -displayfd 3 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
for ((tenths = 0; tenths < 300; ++tenths)); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }

cp -r "$data/." "$work/base"
cd "$work/base"
status=0
# A sanitizer build wants its runtime first among the libraries; the probe,
# preloaded before it, intercepts nothing the sanitizer watches.
env -u WAYLAND_DISPLAY DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    LD_PRELOAD="$probe" STARTUP_PROBE_REPORT="$work/painted" "$program" \
    >"$work/out" 2>&1 || status=$?
[ "$status" = 0 ] && [ -s "$work/painted" ] ||
    { cat "$work/out" >&2; echo "FAIL: no window on X (exit $status)" >&2; exit 1; }
echo "the main window showed on X display :$(cat "$work/display")"
