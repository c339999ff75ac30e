#!/usr/bin/env bash
# The window comes back as the player left it: moved and resized in one run, it opens at that place
# and size in the next; left in full screen (F11), the next run starts in full screen and F11 gives
# back the window's own size. Kept apart from the game's preferences. A size on the command line wins.
#   tests/e2e/window_state.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: window_state.sh path/to/vexmoor}"
source "$(dirname "$0")/xvfb.sh"
start_xvfb
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/install-deps installs it)"
export XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy
state="$XDG_DATA_HOME/Vexmoor/Vexmoor/window.txt"

# Runs the game until its window has shown and $1 has been done to it, then closes it; more
# arguments go to the game. A frame limit would race a loaded machine: the game could end before
# the test sees its window.
run() {
    local act="$1"
    shift
    "$game" --scene Main "$@" >"$work/game.out" 2>"$work/game.err" &
    game_pid=$!
    window="$(find_window "$game_pid")" || fail "no window named Vexmoor appeared"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    $act
    quit_game
}
none() { :; }
# Lets the game take what was done to its window: a tick of its own clock past the present frame.
settle() { wait_frames "$(frame_of 'at frame ')" 31 || fail "the game stopped after the window was changed"; }
move_and_resize() {
    xdotool windowsize "$window" 360 640
    xdotool windowmove "$window" 120 70
    settle
}
full_screen() {
    xdotool key --window "$window" F11
    settle
}
shown() { echo "${WIDTH}x${HEIGHT}+${X}+${Y}"; }
# What the game drew in: without a window manager full screen is SDL's alone, the X window keeps its size.
drawn() { grep -o '[0-9]*x[0-9]* window' "$work/game.err" | head -1; }

run none
[ "$(shown)" = "540x960+130+70" ] || fail "the first window is $(shown), not 540x960 centred"
[ -f "$state" ] || fail "the window was not remembered in $state"
run move_and_resize
run none
[ "$(shown)" = "360x640+120+70" ] || fail "the window came back as $(shown), not 360x640+120+70"
grep -q 'placed=' "$XDG_DATA_HOME/Vexmoor/Vexmoor/preferences.txt" 2>/dev/null &&
    fail "the window's state went into the game's preferences"

run full_screen
grep -q 'fullscreen=1' "$state" || fail "no full-screen state in $state"
run none
[ "$(drawn)" = "800x1100 window" ] || fail "the run after F11 did not start in full screen: $(drawn)"
run full_screen  # and out of it again
run none
[ "$(shown)" = "360x640+120+70" ] || fail "out of full screen the window is $(shown), not its own 360x640+120+70"

run none --width 450 --height 800
[ "${WIDTH}x${HEIGHT}" = "450x800" ] || fail "--width and --height gave a ${WIDTH}x${HEIGHT} window"
echo "PASS: the window came back moved and resized, in full screen and out of it; the command line wins"
