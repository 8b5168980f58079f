#!/usr/bin/env bash
# Installs what is missing, builds the program and the controller simulator,
# starts the simulator on loopback (TCP and a pseudo-terminal) and opens
# TarvexTerm in run/, set up to connect to it. Closing TarvexTerm stops both.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

ensure_packages "${build_packages[@]}"
configure "$top/build"
build "$top/build" tarvexterm smcsim

work=$top/run
mkdir -p "$work"
cp -rn "$top/data/." "$work/"

sim_out=$(mktemp)
"$top/build/sim/smcsim" --tcp 0 --pty --state "$work/smcsim-state.txt" >"$sim_out" &
sim_pid=$!
trap 'kill $sim_pid 2>/dev/null; rm -f "$sim_out"' EXIT
for _ in $(seq 50); do
    grep -q '^PTY ' "$sim_out" && break
    sleep 0.1
done
tcp=$(sed -n 's/^TCP //p' "$sim_out")
pty=$(sed -n 's/^PTY //p' "$sim_out")
[ -n "$tcp" ] && [ -n "$pty" ] || { echo "smcsim did not start" >&2; exit 1; }

# The port dialog offers the devices of ports-linux.cfg: this run's pty replaces
# the one the last run added, and the operator's own lines stay.
ports=$work/ports-linux.cfg
last_pty=$work/smcsim-pty.txt
if [ -f "$last_pty" ]; then
    grep -vxF -f "$last_pty" "$ports" >"$ports.new" || true
    mv "$ports.new" "$ports"
fi
echo "$pty" >>"$ports"
echo "$pty" >"$last_pty"

# Settings: keep what the operator saved, point the link at this simulator.
cfg=$work/tarvexterm.cfg
if [ ! -f "$cfg" ]; then
    {
        printf '%s\n' "$pty" 19200 "${tcp%:*}" "${tcp##*:}" TRUE 0.250000 3 TRUE mm '°'
        for _ in $(seq 16); do echo mm; done
        echo FALSE
        for _ in $(seq 16); do echo 1.0000000000; done
        printf '%s\n' TRUE FALSE 16 TRUE
    } >"$cfg"
else
    sed -i "1s|.*|$pty|; 3s|.*|${tcp%:*}|; 4s|.*|${tcp##*:}|" "$cfg"
fi

cat <<INFO

smcsim is serving three tarvex-nt controllers, axes 1 to 3:
  TCP     $tcp   (the link TarvexTerm starts with, unless you saved another)
  serial  $pty   (19200 baud)
Connect:  "Communication" > "Connect".
Switch:   "Communication" > "Port": tick "Use Comport" and pick $pty for the
          serial link, untick it for TCP; then connect again.
Stop:     close TarvexTerm ("File" > "Close"); the simulator stops with it.
          Ctrl+C here stops both as well. This terminal stays busy until then.
Files:    $work

INFO

cd "$work"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting TarvexTerm on a virtual X display (xvfb-run)."
    ensure_packages xvfb xauth
    xvfb-run -a "$top/build/src/tarvexterm"
elif [ -n "${DISPLAY:-}" ]; then
    # X, as the installed launcher chooses it: the program places windows beside others.
    QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb} "$top/build/src/tarvexterm"
else
    "$top/build/src/tarvexterm"
fi
