#!/usr/bin/env bash
# The game in a real window under a virtual X display: start a battle, drag the ship with real X
# pointer events, and check that the ship followed the pointer and that the screenshot of the last
# frame shows the scene. Exits 77 (skipped) only when the virtual display cannot start.
#   tests/e2e/window_drag.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: window_drag.sh path/to/vexmoor}"
identify=/usr/bin/identify-im6.q16
source "$(dirname "$0")/xvfb.sh"  # sets up $work, fail, the clean-up, and the display
start_xvfb
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/install-deps installs it)"
[ -x "$identify" ] || fail "ImageMagick's identify is not installed (scripts/install-deps installs it)"
export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# 420 frames: about 7 seconds of play after start-up.
"$game" --scene Level1 --frames 420 --screenshot "$work/shot.png" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!

window="$(find_window "$game_pid")" || fail "no window named Vexmoor appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 540 ] && [ "$HEIGHT" = 960 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 540x960"

read -r sx sy <<<"$(to_px 0 -3)"      # where the ship starts
read -r tx ty <<<"$(to_px 1.5 -1.2)"  # where it is dragged to
xdotool mousemove --window "$window" "$sx" "$sy" mousedown 1
wait_line 'pointer down at' || fail "the game saw no press on the ship"
drag "$sx" "$sy" "$tx" "$ty" 12
# F12 saves a screenshot into the save-data folder.
xdotool key F12
wait_line 'screenshot .*vexmoor-' || fail "F12 saved no screenshot"
# Hold the ship there until the run ends (the finger stays down: full speed, no slow motion).
wait_game

summary="$(tail -1 "$work/game.out")"
echo "game: $summary"
ship="$(grep -o '"ship":{[^}]*}' <<<"$summary")" || fail "the ship was not in play at the end: $summary"
x="$(grep -o '"x":[-0-9.]*' <<<"$ship" | cut -d: -f2)"
y="$(grep -o '"y":[-0-9.]*' <<<"$ship" | cut -d: -f2)"
awk -v x="$x" -v y="$y" 'BEGIN { exit !((x - 1.5)^2 + (y + 1.2)^2 < 0.05^2) }' ||
    fail "the ship is at ($x, $y), not under the pointer at (1.5, -1.2)"

[ -s "$work/shot.png" ] || fail "no screenshot was written"
read -r w h colours <<<"$("$identify" -format '%w %h %k' "$work/shot.png")"
[ "$w" = 540 ] && [ "$h" = 960 ] || fail "the screenshot is ${w}x${h}"
[ "$colours" -ge 500 ] || fail "the screenshot has only $colours colours: not the scene"
# The ship is drawn where it was dragged: many colours in a box around the pointer.
ship_colours="$(/usr/bin/convert-im6.q16 "$work/shot.png" -crop "60x60+$((tx - 30))+$((ty - 30))" +repage -format '%k' info:)"
[ "$ship_colours" -ge 40 ] || fail "only $ship_colours colours around the dragged ship"
[ -f "$XDG_DATA_HOME/Vexmoor/Vexmoor/preferences.txt" ] || fail "no preferences were saved in the save-data folder"
saved="$(find "$XDG_DATA_HOME" -name 'vexmoor-*.png' | head -1)"
[ -n "$saved" ] || fail "F12 saved no screenshot under $XDG_DATA_HOME"
[ "$("$identify" -format '%w %h' "$saved")" = "540 960" ] || fail "the F12 screenshot is not 540x960"
if [ -n "${VEXMOOR_E2E_KEEP:-}" ]; then cp "$work/shot.png" "$VEXMOOR_E2E_KEEP"; fi
echo "PASS: ship followed the pointer to ($x, $y); screenshot ${w}x${h}, $colours colours; F12 saved ${saved#$XDG_DATA_HOME/}"
