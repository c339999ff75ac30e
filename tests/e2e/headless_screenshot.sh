#!/usr/bin/env bash
# A headless screenshot needs no display: a battle frame drawn on an off-screen surface is a real
# picture of the scene (full size, many colours), and the same run draws the same picture.
#   tests/e2e/headless_screenshot.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: headless_screenshot.sh path/to/vexmoor}"
identify=/usr/bin/identify-im6.q16
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$identify" ] || fail "ImageMagick's identify is not installed (scripts/install-deps installs it)"

# No display at all: the off-screen path must not need one.
unset DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=dummy
for run in a b; do
    "$game" --headless --scene Level1 --seed 7 --frames 360 --screenshot "$work/$run.png" >"$work/$run.out" 2>"$work/$run.err" ||
        fail "run $run exited with $?: $(cat "$work/$run.err")"
done
summary="$(tail -1 "$work/a.out")"
echo "game: $summary"
grep -q '"drawMs":{"mean":' <<<"$summary" || fail "no drawing time in the summary"
read -r w h colours <<<"$("$identify" -format '%w %h %k' "$work/a.png")"
[ "$w" = 540 ] && [ "$h" = 960 ] || fail "the screenshot is ${w}x${h}, not 540x960"
[ "$colours" -ge 500 ] || fail "only $colours colours: not a picture of the scene"
cmp -s "$work/a.png" "$work/b.png" || fail "the same run drew a different picture"
echo "PASS: ${w}x${h}, $colours colours, the same picture twice"
