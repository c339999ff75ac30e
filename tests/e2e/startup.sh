#!/usr/bin/env bash
# Start-up: a headless run loads no SDL library and prints its timeline when asked; a window prints
# its own (under a virtual display, when one starts); a binary without its window module says so
# instead of opening a window, and still runs headless.
#   tests/e2e/startup.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: startup.sh path/to/vexmoor}"
source "$(dirname "$0")/xvfb.sh"
# A save folder of its own: the player's would be shared with any other game running.
export XDG_DATA_HOME="$work/data-home"

# Headless: no SDL among the libraries loaded, the timeline in order from the launch to the first frame.
VEXMOOR_TIMELINE="$(date +%s%N)" LD_DEBUG=libs "$game" --headless --frames 1 >"$work/headless.out" 2>"$work/game.err" ||
    fail "the headless run exited with $?"
grep -q '"frames":1' "$work/headless.out" || fail "no summary line: $(cat "$work/headless.out")"
! grep -q 'calling init: .*libSDL2' "$work/game.err" || fail "a headless run loaded SDL"
grep -q 'start-up timeline, Loading (ms from the launch)' "$work/game.err" || fail "no timeline from the launch"
steps="$(grep -E '^ +[0-9.]+ ms  ' "$work/game.err" | sed -E 's/^ +([0-9.]+) ms  (.*[^ ]) *\+?[0-9.]*$/\1 \2/')"
for step in "program loaded" "content checked" "world made" "scene built" "first frame shown"; do
    grep -q " $step" <<<"$steps" || fail "the timeline has no \"$step\": $steps"
done
sort -n -c <<<"$(cut -d' ' -f1 <<<"$steps")" || fail "the timeline goes back in time: $steps"
# Unset, a run prints no timeline.
"$game" --headless --frames 1 >/dev/null 2>"$work/quiet.err" || fail "the headless run exited with $?"
! grep -q 'timeline' "$work/quiet.err" || fail "a timeline without VEXMOOR_TIMELINE"

# Without its module beside it the binary has no window: it says why and still runs headless.
mkdir "$work/bare"
cp "$game" "$work/bare/vexmoor"
DISPLAY=:0 "$work/bare/vexmoor" --frames 1 >/dev/null 2>"$work/bare.err"
code=$?
[ "$code" != 0 ] || fail "a binary without its window module reported success"
grep -q 'no window (.*vexmoor-window.so' "$work/bare.err" || fail "no reason given: $(cat "$work/bare.err")"
"$work/bare/vexmoor" --headless --frames 1 >/dev/null 2>&1 || fail "a binary without its window module cannot run headless"

# The window: its steps to the first frame presented, the sound device opened beside them.
start_xvfb
VEXMOOR_TIMELINE=1 SDL_AUDIODRIVER=dummy "$game" --frames 3 --data-dir "$work/data" >"$work/window.out" 2>"$work/game.err" ||
    fail "the window run exited with $?"
for step in "window module loaded" "SDL video started" "renderer made" "audio device opened" "first frame presented"; do
    grep -q "ms  $step" "$work/game.err" || fail "the window's timeline has no \"$step\""
done
grep -q '"sound":true' "$work/window.out" || fail "the window ran silent with the dummy sound driver"
# The sound device opens beside the window: what the game says meanwhile still reaches standard
# error, and the sound libraries' own complaints (with no card: ALSA's dozen lines) do not.
(unset SDL_AUDIODRIVER; VEXMOOR_TIMELINE=1 "$game" --frames 3 --data-dir "$work/data" >"$work/own.out" 2>"$work/game.err") ||
    fail "the window run on the default sound driver exited with $?"
grep -q 'first frame .* ms after' "$work/game.err" || fail "the first frame's line was lost while the sound opened"
grep -q 'ms  first frame presented' "$work/game.err" || fail "the timeline was lost while the sound opened"
! grep -q '^ALSA lib' "$work/game.err" || fail "ALSA's own complaints reached standard error"
echo "PASS: headless without SDL, timelines of both, a binary without its module says so"
