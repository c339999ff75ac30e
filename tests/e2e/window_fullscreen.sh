#!/usr/bin/env bash
# F11 twice in a real window under a virtual X display without a window manager: the window comes
# back to its own size and the view is laid out for it, not for the display's (F12's screenshot is
# of what the renderer draws into). Exits 77 (skipped) only when the display cannot start.
#   tests/e2e/window_fullscreen.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: window_fullscreen.sh path/to/vexmoor}"
source "$(dirname "$0")/xvfb.sh"
start_xvfb
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/install-deps installs it)"
command -v identify >/dev/null || fail "identify is not installed (scripts/install-deps installs imagemagick)"
export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

"$game" --scene Main --frames 420 >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
window="$(find_window "$game_pid")" || fail "no window named Vexmoor appeared"
xdotool mousemove --window "$window" 100 100  # the keys go where the pointer is
sleep 0.5
xdotool key F11
sleep 1
xdotool key F11
sleep 1
xdotool key F12
sleep 1
wait_game

shot="$(ls "$XDG_DATA_HOME"/Vexmoor/Vexmoor/vexmoor-*.png 2>/dev/null | head -1)"
[ -n "$shot" ] || fail "F12 saved no screenshot"
size="$(identify -format '%wx%h' "$shot")"
[ "$size" = 540x960 ] || fail "after F11 twice the view is drawn for $size, not the window's 540x960"
echo "PASS: F11 twice, then the view is drawn for the window's 540x960"
