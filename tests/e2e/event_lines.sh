#!/usr/bin/env bash
# The event lines a test of a real window waits on (VEXMOOR_EVENTS), from a headless run of the home
# screen whose script presses ADVENTURE at frame 90: the scenes, the tap's click before its lift, and
# the ticks. Fails on a run that does not exit with 0.
#   tests/e2e/event_lines.sh path/to/vexmoor
set -uo pipefail
game="${1:?usage: event_lines.sh path/to/vexmoor}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; sed 's/^/  game: /' "$work/err" >&2; exit 1; }

printf '90 press btn_Play\n' >"$work/input.txt"
VEXMOOR_EVENTS=1 "$game" --headless --scene Main --frames 100 --input "$work/input.txt" >/dev/null 2>"$work/err" ||
    fail "the run exited with $?"
lines="$(grep '^vexmoor: .* at frame [0-9]*$' "$work/err" | grep -v ' tick ')"
expected="vexmoor: scene Main at frame 0
vexmoor: scene Map_Level at frame 90
vexmoor: click btn_Play at frame 90
vexmoor: pointer down at frame 90
vexmoor: pointer up at frame 90"
[ "$lines" = "$expected" ] || fail "the event lines were:
$lines"
ticks="$(grep '^vexmoor: tick at frame ' "$work/err" | grep -oE '[0-9]+$' | tr '\n' ' ')"
[ "$ticks" = "0 30 60 90 " ] || fail "ticks at frames $ticks, not at 0 30 60 90"
env -u VEXMOOR_EVENTS "$game" --headless --scene Main --frames 100 --input "$work/input.txt" >/dev/null 2>"$work/err" ||
    fail "the run without events exited with $?"
! grep -q ' at frame ' "$work/err" || fail "event lines without VEXMOOR_EVENTS"
echo "PASS: scenes, the click before its lift, and a tick every 30 frames"
