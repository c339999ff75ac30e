#!/usr/bin/env bash
# The advertisement overlays and the share in a real window under a virtual X display, with real
# pointer events: a rewarded video closed early pays nothing, one watched to the end pays once, and
# the share writes a PNG of the screen into the data folder and puts its text on the clipboard.
# Exits 77 (skipped) only when the virtual display cannot start.
#   tests/e2e/window_services.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: window_services.sh path/to/vexmoor}"
identify=/usr/bin/identify-im6.q16
source "$(dirname "$0")/xvfb.sh"  # sets up $work, fail, the clean-up, and the display
start_xvfb
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/install-deps installs it)"
command -v xclip >/dev/null || fail "xclip is not installed (scripts/install-deps installs it)"
[ -x "$identify" ] || fail "ImageMagick's identify is not installed (scripts/install-deps installs it)"
export XDG_DATA_HOME="$work/xdg"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# The frame limit only bounds a run gone wrong: the test waits on the game's own log lines and ends
# the game itself once done.
"$game" --scene Main --services-panel --ads fill --ad-delay 0.3 --data-dir "$work/data" --frames 6000 \
    >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
window="$(find_window "$game_pid")" || fail "no window named Vexmoor appeared"

free_coins() { press ButtonFreeCoins 0 4.4 || fail "FREE COINS VIDEO took no tap"; }
close_ad() { press AdClose 2.4 5.244 || fail "the video's CLOSE took no tap"; }
video='HandleRewardBasedVideo'

wait_line "$video"'Loaded' || fail "no rewarded video loaded"
free_coins
wait_line "$video"'Opened' || fail "the first video did not open"
close_ad      # skipped: pays nothing
wait_line "$video"'Closed' || fail "the skipped video did not close"
wait_line "$video"'Loaded' 2 || fail "the next video did not load"
free_coins
wait_line "$video"'Rewarded' || fail "the watched video did not pay"  # watched to its end (10 s)
close_ad
wait_line "$video"'Closed' 2 || fail "the watched video did not close"
press ButtonShare 0 1.2 || fail "SHARE took no tap"
wait_line '^Share: .* "' || fail "the share sent no intent"  # its one-second wait, then the intent
# The game takes the selection on its next pass of the event loop, which a loaded machine may run
# a while after the log line: ask again until it answers (or 10 s are gone).
expected="Join this exciting battle with me right now,my friends|Torvane-Vexmoor- |My Best Score| 0 | download "
clipboard=""
for _ in $(seq 100); do
    clipboard="$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)"
    [ "$clipboard" = "$expected" ] && break
    sleep 0.1
done
quit_game

summary="$(tail -1 "$work/game.out")"
echo "game: $summary"
grep -q '"rewardedVideos":2,"rewardsPaid":1' <<<"$summary" ||
    fail "not two videos shown with one paid (the skipped one must pay nothing)"
[ "$clipboard" = "$expected" ] || fail "the clipboard holds \"$clipboard\""
shot="$work/data/screenshot.png"
[ -s "$shot" ] || fail "the share wrote no $shot"
read -r w h colours <<<"$("$identify" -format '%w %h %k' "$shot")"
[ "$w" = 540 ] && [ "$h" = 960 ] || fail "the share's screenshot is ${w}x${h}"
[ "$colours" -ge 100 ] || fail "the share's screenshot has only $colours colours: not the screen"
echo "PASS: the skipped video paid nothing, the watched one once; share ${w}x${h} PNG, text on the clipboard"
