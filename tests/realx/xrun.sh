#!/usr/bin/env bash
# xrun.sh COMMAND [ARGS...]
#
# Runs the command on a private X server (Xvfb) with a window manager
# (openbox), so that xdotool can send it real keyboard and mouse input and the
# window manager can minimise, restore and activate its windows. The command
# gets DISPLAY and QT_QPA_PLATFORM=xcb and its exit code is xrun's.
#
# When Xvfb, openbox or xdotool is not installed, the command still runs, on
# Qt's offscreen platform, with TARVEX_REALX_UNAVAILABLE naming what is
# missing: the real-X tests then skip with that reason. A server or window
# manager that is installed but does not come up is a failure, not a skip.
set -u

# The key repeat of a desktop: the first repeat after 400 ms, then 30 a second.
readonly RepeatDelayMs=400
readonly RepeatIntervalMs=33
readonly StartTimeoutS=30

if [ $# -eq 0 ]; then
    echo "usage: xrun.sh COMMAND [ARGS...]" >&2
    exit 2
fi

missing=()
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    export TARVEX_REALX_UNAVAILABLE="not installed: ${missing[*]}"
    export QT_QPA_PLATFORM=offscreen
    exec "$@"
fi

work=$(mktemp -d)
server=
manager=
finish() {
    [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

# Xvfb chooses a free display itself and writes its number to the pipe, so
# that tests running side by side never meet on one display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    -ardelay "$RepeatDelayMs" -arinterval "$RepeatIntervalMs" \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
for ((tenths = 0; tenths < StartTimeoutS * 10; ++tenths)); do
    [ -s "$work/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "xrun: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

# openbox reads no user configuration here, so every run sees the same manager.
openbox --sm-disable --config-file /dev/null >"$work/openbox.log" 2>&1 &
manager=$!
ready=
for ((tenths = 0; tenths < StartTimeoutS * 10; ++tenths)); do
    # Answered only once a window manager has announced its desktops.
    if xdotool get_num_desktops >/dev/null 2>&1; then
        ready=1
        break
    fi
    kill -0 "$manager" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$ready" ]; then
    echo "xrun: the window manager did not start on $DISPLAY:" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi

export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY TARVEX_REALX_UNAVAILABLE
# Under AddressSanitizer: Qt's X11 platform reads the keyboard map through
# libxkbcommon-x11, whose strndup calls on the server's replies the strict
# string check reports as reads past the reply. That is inside the library,
# before any of our code runs; our code calls no strndup.
if [ -n "${ASAN_OPTIONS-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:intercept_strndup=0"
fi
"$@"
status=$?
exit "$status"
