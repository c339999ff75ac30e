#!/usr/bin/env bash
# The menus in a real window under a virtual X display, driven by real X clicks: the game opens on
# the loading scene, then the home screen; ADVENTURE leads to the map, level 1 opens the shop, START
# the battle, and pause then HOME back to the map. Exits 77 (skipped) only when the display cannot start.
#   tests/e2e/window_menus.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: window_menus.sh path/to/vexmoor}"
source "$(dirname "$0")/xvfb.sh"
start_xvfb
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/install-deps installs it)"
export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

"$game" --frames 900 >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
window="$(find_window "$game_pid")" || fail "no window named Vexmoor appeared"

click() {  # world x, y
    read -r px py <<<"$(to_px "$1" "$2")"
    xdotool mousemove --window "$window" "$px" "$py"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 0.6
}

sleep 2.5           # the loading scene's second, then the home screen
click 0 0.35        # ADVENTURE
click 0 -4.64       # level 1, at the bottom of the map
click 0.45 -2.0     # START in the shop
sleep 0.5
click 2.4 5.25      # closes the interstitial, if one is up (nothing is there in the battle)
click 3.0 5.07      # pause
click 0 -0.3        # HOME: back to the map
wait_game

summary="$(tail -1 "$work/game.out")"
echo "game: $summary"
grep -q '"scene":"Map_Level"' <<<"$summary" || fail "the run did not end on the level map: $summary"
[ -f "$XDG_DATA_HOME/Vexmoor/Vexmoor/preferences.txt" ] || fail "no preferences were saved"
grep -q '^int Level=0$' "$XDG_DATA_HOME/Vexmoor/Vexmoor/preferences.txt" || fail "level 1 was not the level chosen"
echo "PASS: loading, home, map, shop, battle and back to the map through real clicks"
