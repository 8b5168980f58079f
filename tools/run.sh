#!/usr/bin/env bash
# Installs what is missing, builds, starts the controller simulator on loopback
# (TCP and a pseudo-terminal) and opens TarvexTerm in run/, set up to connect to it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$top/tools/setup.sh"

work="$top/run"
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
[ -n "$tcp" ] || { echo "smcsim did not start" >&2; exit 1; }
echo "smcsim: TCP $tcp, serial device $pty"

# Settings: keep what the operator saved, point the link at this simulator.
cfg="$work/tarvexterm.cfg"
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

cd "$work"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting TarvexTerm on a virtual X display (xvfb-run)."
    dpkg -s xvfb >/dev/null 2>&1 || apt-get install -y -qq --no-install-recommends xvfb xauth
    xvfb-run -a "$top/build/src/tarvexterm"
else
    "$top/build/src/tarvexterm"
fi
