# Sourced by the window tests: a work folder removed at the end with the game and display started
# in it (game_pid, xvfb_pid), `fail MESSAGE` (prints the game's stderr too), and the display.
work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/game.err" ] && sed 's/^/  game: /' "$work/game.err" >&2; exit 1; }

# Starts a virtual X display and exports DISPLAY; exits 77 (skipped) when it cannot start.
start_xvfb() {
    command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
    # Xvfb picks a free display and writes its number when it is ready. -noreset: by default the
    # server resets when its last client leaves, and a game that connects in that moment (right
    # after the previous run or an xdotool call) loses its window while it goes on drawing.
    exec 3> "$work/display"
    Xvfb -displayfd 3 -screen 0 800x1100x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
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

# Waits for the game's window and its first presented frame, and prints the window's id. The window
# opens while the game is still starting (a slow machine can take seconds to make the sounds), and
# pointer events sent before the first frame go to no scene.
#   find_window GAME_PID
find_window() {
    local window=""
    for _ in $(seq 100); do
        window="$(xdotool search --name '^Vexmoor$' 2>/dev/null | head -1)"
        [ -n "$window" ] && break
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    [ -n "$window" ] || return 1
    for _ in $(seq 600); do
        grep -q 'first frame' "$work/game.err" 2>/dev/null && { echo "$window"; return 0; }
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Waits (up to SECONDS, default 30) until at least COUNT lines of the game's standard error match
# PATTERN (grep -E): the game's own log lines, and with VEXMOOR_EVENTS=1 (set here) its event lines,
# each ending "at frame N": each scene it enters ("vexmoor: scene Main at frame 61"), the pointer
# going down and up, the button a tap clicked ("vexmoor: click btn_Play at frame 90"), and a tick
# every 30 frames.
#   wait_line PATTERN [COUNT] [SECONDS]
export VEXMOOR_EVENTS=1
wait_line() {
    local count="${2:-1}" tries=$((${3:-30} * 20))
    for _ in $(seq "$tries"); do
        [ "$(grep -cE -- "$1" "$work/game.err" 2>/dev/null)" -ge "$count" ] && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# The frame of the last event line matching PATTERN (grep -E), or nothing.
#   frame_of PATTERN
frame_of() {
    grep -E -- "$1" "$work/game.err" 2>/dev/null | grep -oE 'at frame [0-9]+$' | tail -1 | grep -oE '[0-9]+'
}

# Waits until the game has run N frames past FRAME: a while of the game's own time.
#   wait_frames FRAME N
wait_frames() {
    local target=$(($1 + $2)) now
    for _ in $(seq 1200); do
        now="$(frame_of 'at frame ')"
        [ -n "$now" ] && [ "$now" -ge "$target" ] && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# Taps the button NAME at world point X Y on $window, again after each tap the game saw that clicked
# something else or nothing (a button still sliding or popping in, a panel's backdrop), until the
# game says the tap clicked NAME. The game says the click before the lift that made it.
#   press NAME X Y
press() {
    local px py ups clicks
    read -r px py <<<"$(to_px "$2" "$3")"
    clicks="$(grep -c -- "click $1 at" "$work/game.err")"
    for _ in $(seq 100); do
        ups="$(grep -c -- 'pointer up at' "$work/game.err")"
        xdotool mousemove --window "$window" "$px" "$py" mousedown 1 mouseup 1
        wait_line 'pointer up at' $((ups + 1)) 10 || return 1
        [ "$(grep -c -- "click $1 at" "$work/game.err")" -gt "$clicks" ] && return 0
    done
    return 1
}

# Ends the game as closing its window would (SDL turns SIGTERM into a quit; a background job
# ignores SIGINT), then checks it exited with 0 (wait_game).
quit_game() {
    kill -TERM "$game_pid" 2>/dev/null
    wait_game
}

# Moves the held pointer over $window from x0 y0 to x1 y1 (pixels) in n steps.
#   drag X0 Y0 X1 Y1 N
drag() {
    for i in $(seq 1 "$5"); do
        xdotool mousemove --window "$window" $(($1 + ($3 - $1) * i / $5)) $(($2 + ($4 - $2) * i / $5))
        sleep 0.05
    done
}

# Waits for the game ($game_pid) to end, lets go of the button, and fails unless it exited with 0.
wait_game() {
    wait "$game_pid"
    local status=$?
    game_pid=""
    xdotool mouseup 1 2>/dev/null
    [ "$status" = 0 ] || fail "the game exited with $status"
}

# World units to window pixels in a 540x960 window: 540 / 6.8 pixels a unit, origin at the centre.
to_px() { awk -v x="$1" -v y="$2" 'BEGIN { k = 540 / 6.8; printf "%d %d", 270 + x * k + 0.5, 480 - y * k + 0.5 }'; }
