#!/usr/bin/env bash
# Recorded play, for real: a game in a window under a virtual X display is dragged with real X
# pointer events and recorded (--record); the recording is replayed headless with --verify, which
# must reach the state hash the window reached. Exits 77 (skipped) only when the display cannot start.
#   tests/e2e/record_replay.sh path/to/vexmoor [where/to/keep/the/recording]
set -uo pipefail

game="${1:?usage: record_replay.sh path/to/vexmoor [keep.rec]}"
keep="${2:-}"
source "$(dirname "$0")/xvfb.sh"  # sets up $work, fail, the clean-up, and the display
start_xvfb
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/install-deps installs it)"
export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# A won level leaves coins in a preference file: the recording must start from them.
prefs="$work/won.prefs"
"$game" --headless --autoplay --scene Level1 --prefs "$prefs" >/dev/null 2>"$work/game.err" || fail "the won level failed"
[ -s "$prefs" ] || fail "the won level saved no preferences"

# 600 frames: about 10 seconds of play, long enough to drag, let go (slow motion) and take hold again.
"$game" --scene Level1 --seed 3 --frames 600 --prefs "$prefs" --record "$work/game.rec" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
window="$(find_window "$game_pid")" || fail "no window named Vexmoor appeared"

read -r sx sy <<<"$(to_px 0 -3)"
read -r ax ay <<<"$(to_px -1.6 -2.2)"
read -r bx by <<<"$(to_px 1.8 -1.5)"
xdotool mousemove --window "$window" "$sx" "$sy" mousedown 1
wait_line 'pointer down at' || fail "the game saw no press on the ship"
drag "$sx" "$sy" "$ax" "$ay" 15
wait_frames "$(frame_of 'at frame ')" 30 || fail "the game stopped while the ship was held"
xdotool mouseup 1     # let go: the battle slows down for a second
wait_line 'pointer up at' || fail "the game saw no lift"
wait_frames "$(frame_of 'pointer up at')" 60 || fail "the game stopped while the ship was let go"
xdotool mousedown 1   # and take hold again where the ship is
wait_line 'pointer down at' 2 || fail "the game saw no second press"
drag "$ax" "$ay" "$bx" "$by" 25
wait_game

window_line="$(tail -1 "$work/game.out")"
echo "window: $window_line"
window_hash="$(grep -o '"stateHash":"[0-9a-f]*"' <<<"$window_line" | cut -d'"' -f4)"
[ -n "$window_hash" ] || fail "the window printed no stateHash: $window_line"
[ -s "$work/game.rec" ] || fail "no recording was written"
moves="$(grep -c ' move ' "$work/game.rec")"
[ "$moves" -ge 20 ] || fail "the recording holds only $moves moves: the drag was not recorded"
grep -q ' up ' "$work/game.rec" || fail "the recording holds no lift of the finger"
grep -q '^prefs [0-9a-f]*$' "$work/game.rec" || fail "the recording holds no starting preferences"
[ -n "$keep" ] && cp "$work/game.rec" "$keep"

replay_line="$("$game" --headless --input "$work/game.rec" --verify 2>"$work/replay.err")" ||
    fail "the replay failed: $(cat "$work/replay.err")"
echo "replay: $replay_line"
replay_hash="$(grep -o '"stateHash":"[0-9a-f]*"' <<<"$replay_line" | cut -d'"' -f4)"
[ "$replay_hash" = "$window_hash" ] || fail "the replay reached $replay_hash, the window $window_hash"
grep -q '"gold":[1-9]' <<<"$replay_line" || fail "the replay did not start from the saved coins"
# Watched in the window, the recording plays the same game again and leaves the player's save alone.
save="$XDG_DATA_HOME/Vexmoor/Vexmoor/preferences.txt"
rm -f "$save"
watched_line="$("$game" --input "$work/game.rec" 2>"$work/game.err" | tail -1)" || fail "the watched replay failed"
watched_hash="$(grep -o '"stateHash":"[0-9a-f]*"' <<<"$watched_line" | cut -d'"' -f4)"
[ "$watched_hash" = "$window_hash" ] || fail "the replay in the window reached $watched_hash, the game $window_hash"
[ ! -e "$save" ] || fail "watching a replay wrote the player's preferences"
echo "PASS: $(grep -c '' "$work/game.rec") lines recorded ($moves moves); window, headless replay and window replay reached $window_hash"
