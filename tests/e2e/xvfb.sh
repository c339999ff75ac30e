# Sourced by the window tests: starts a virtual X display for them and exports DISPLAY.
#   start_xvfb WORKDIR   (sets xvfb_pid; exits 77, skipped, when the display cannot start)
start_xvfb() {
    local work="$1"
    command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
    # Xvfb picks a free display and writes its number when it is ready.
    exec 3> "$work/display"
    Xvfb -displayfd 3 -screen 0 800x1100x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "SKIP: Xvfb could not start: $(head -c 300 "$work/xvfb.log")"; exit 77; }
    export DISPLAY=":$(tr -d '[:space:]' < "$work/display")"
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}

# Waits for the game's window and prints its id.
#   find_window GAME_PID
find_window() {
    local window=""
    for _ in $(seq 100); do
        window="$(xdotool search --name '^Vexmoor$' 2>/dev/null | head -1)"
        [ -n "$window" ] && { echo "$window"; return 0; }
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# World units to window pixels in a 540x960 window: 540 / 6.8 pixels a unit, origin at the centre.
to_px() { awk -v x="$1" -v y="$2" 'BEGIN { k = 540 / 6.8; printf "%d %d", 270 + x * k + 0.5, 480 - y * k + 0.5 }'; }
