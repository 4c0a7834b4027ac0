#!/usr/bin/env bash
# Plays the start and the first room in a real window under a virtual X server, with real mouse events: the
# loading screen's tap, Play, the guide's page, the computer, its power button and the open door. It passes when
# the game has reported the first room solved.
#   window_play.sh GAME
set -euo pipefail
game=$(realpath "$1")
data=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$data"' EXIT

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi

"$game" --data-dir "$data" --size 1280x720 >"$data/game.out" 2>&1 &
pid=$!
window=$(timeout 30 xdotool search --sync --name '^Latchkey$' | head -n 1)

# Waits until the host log holds a line matching $1, for at most $2 seconds.
wait_for() {
    local deadline=$((SECONDS + $2))
    until grep -q "$1" "$data/host.log" 2>/dev/null; do
        if ((SECONDS >= deadline)); then
            echo "window_play: no \"$1\" in the host log after $2 s" >&2
            cat "$data/game.out" >&2
            exit 1
        fi
        kill -0 "$pid" 2>/dev/null || { echo "window_play: the game stopped" >&2; cat "$data/game.out" >&2; exit 1; }
        sleep 0.2
    done
}
# A click at window pixel (x, y), from the top left, as a finger's short tap.
click() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.15
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep "${3:-1}"
}

wait_for loading_scr_imp 60
sleep 6
click 640 360 2       # the loading screen: tap to continue
wait_for GameSceneReady 90  # generous: a busy machine can take long to its first frames
sleep 2
click 640 480 3       # the start screen: Play
click 640 200 3       # the guide's page
click 975 500 2       # the computer
click 862 490 4       # its power button: the door opens
click 577 380 2       # out through the door
wait_for level_1_completed 20
echo "window_play: the first room was solved with real mouse events"
