#!/usr/bin/env bash
# The platform services end to end in headless runs: a script presses the home screen's service
# buttons; with the local ad network the counts rise as shown and paid, with it off the same script
# shows nothing; equal runs print equal lines; the leaderboards land in the data folder.
#   tests/e2e/services_headless.sh path/to/vexmoor path/to/services.txt
set -uo pipefail

game="${1:?usage: services_headless.sh path/to/vexmoor path/to/services.txt}"
script="${2:?usage: services_headless.sh path/to/vexmoor path/to/services.txt}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
run() {  # name, extra options...
    local name="$1"
    shift
    "$game" --headless --scene Main --services-panel --frames 1400 --input "$script" "$@" >"$work/$name.out" 2>"$work/$name.err" ||
        fail "$name exited with $?: $(cat "$work/$name.err")"
    tail -1 "$work/$name.out"
}

fill="$(run fill --ads fill --data-dir "$work/data")"
echo "fill: $fill"
grep -q '"ads":{"interstitials":1,"rewardedVideos":2,"rewardsPaid":1,"banner":true}' <<<"$fill" ||
    fail "with ads: not one interstitial, two videos, one payout and the banner up"
[ -s "$work/data/leaderboards.txt" ] || fail "no leaderboards file in the data folder"

off="$(run off --ads off --data-dir "$work/off")"
echo "off: $off"
grep -q '"ads":{"interstitials":0,"rewardedVideos":0,"rewardsPaid":0,"banner":false}' <<<"$off" ||
    fail "with ads off some were shown"

again="$(run again --ads fill --data-dir "$work/data")"
[ "$again" = "$fill" ] || fail "an equal run printed another line: $again"
a="$(run defaultA)" && b="$(run defaultB)"
[ "$a" = "$b" ] || fail "two equal runs on the default data folder printed different lines"
echo "PASS: counts as shown and paid, none with ads off, equal runs equal lines"
