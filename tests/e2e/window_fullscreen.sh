#!/usr/bin/env bash
# F11 in a real window under a virtual X display without a window manager: the window covers the
# display and the view is laid out for it; F11 again brings the window back to its own size and
# place, and the view with it (F12's screenshot is of what the renderer draws into). Waits on the
# game's own lines, not on guessed times. Exits 77 (skipped) only when the display cannot start.
#   tests/e2e/window_fullscreen.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: window_fullscreen.sh path/to/vexmoor}"
source "$(dirname "$0")/xvfb.sh"
start_xvfb
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/install-deps installs it)"
command -v identify >/dev/null || fail "identify is not installed (scripts/install-deps installs imagemagick)"
command -v xwininfo >/dev/null || fail "xwininfo is not installed (scripts/install-deps installs x11-utils)"
export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

"$game" --scene Main >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
window="$(find_window "$game_pid")" || fail "no window named Vexmoor appeared"
xdotool mousemove --window "$window" 100 100  # the keys go where the pointer is

# The window's real size and place, as the X server has them.
real() { xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
place() { xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4} END {print x "," y}'; }
# F12, and the size of the picture it saved once the game says so.
shot() {
    local n=$(($(grep -c '^vexmoor: screenshot /' "$work/game.err") + 1))
    xdotool key F12
    wait_line '^vexmoor: screenshot /' "$n" || fail "F12 saved no screenshot"
    identify -format '%wx%h' "$(grep '^vexmoor: screenshot /' "$work/game.err" | sed -n "${n}p" | cut -d' ' -f3-)"
}
# After a switch the first screenshot may share its frame with the key; the second is drawn after it.
after_switch() {
    xdotool key F11
    shot >/dev/null
    shot
}

[ "$(real)" = 540x960 ] || fail "the window opened at $(real), not 540x960"
before="$(place)"
size="$(after_switch)"
[ "$(real)" = 800x1100 ] || fail "after F11 the window is $(real), not the display's 800x1100"
[ "$size" = "$(real)" ] || fail "after F11 the view is drawn for $size in a window of $(real)"
size="$(after_switch)"
[ "$(real)" = 540x960 ] || fail "after F11 twice the window is $(real), not its own 540x960"
[ "$size" = 540x960 ] || fail "after F11 twice the view is drawn for $size, not the window's 540x960"
[ "$(place)" = "$before" ] || fail "after F11 twice the window is at $(place), not back at $before"
quit_game
echo "PASS: F11 covers the 800x1100 display and the view is drawn for it; F11 again, 540x960 at $before"
