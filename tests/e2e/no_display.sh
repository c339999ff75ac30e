#!/usr/bin/env bash
# Without a display the game says so in one line and names a headless command, and that command
# plays: the autoplay wins a level and shoots chickens, rather than the run idling on the home screen.
#   tests/e2e/no_display.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: no_display.sh path/to/vexmoor}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY "$game" >"$work/out" 2>"$work/err"
code=$?
[ "$code" = 1 ] || fail "without a display the game exited with $code, not 1"
[ "$(wc -l <"$work/err")" = 1 ] || fail "not one line: $(cat "$work/err")"
suggested="$(sed -n 's/.* run:  vexmoor \(.*\)$/\1/p' "$work/err")"
[ -n "$suggested" ] || fail "no command suggested: $(cat "$work/err")"

# The command as suggested, cut to two minutes of game time to keep the test quick.
# shellcheck disable=SC2086
"$game" $suggested --frames 7200 --data-dir "$work/data" >"$work/out" 2>"$work/err"
code=$?
[ "$code" = 0 ] || fail "\"vexmoor $suggested\" exited with $code: $(cat "$work/err")"
summary="$(tail -1 "$work/out")"
kills="$(sed -n 's/.*"kills":\([0-9]*\).*/\1/p' <<<"$summary")"
won="$(sed -n 's/.*"levelsWon":\([0-9]*\).*/\1/p' <<<"$summary")"
[ "${kills:-0}" -gt 0 ] && [ "${won:-0}" -gt 0 ] || fail "\"vexmoor $suggested\" did not play: $summary"
echo "PASS: \"vexmoor $suggested\" won $won levels, $kills kills"
