#!/usr/bin/env bash
# A battle lost, revived by a rewarded video and then won, all through an input script: the ship
# stands still until it is lost, the revive button is pressed by name, the video is watched to its
# end and closed, and the autoplay wins the level from there. The summary counts the one revive and
# the victory; the preference file holds what the victory pays and records.
#   tests/e2e/outcome_revive.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: outcome_revive.sh path/to/vexmoor}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$work/script" <<'SCRIPT'
3170 press btn_TakeHeath   # the defeat screen has counted up; the video loaded long ago
3820 press AdClose         # the video has played to its end
3821 autoplay
SCRIPT
"$game" --headless --scene Level1 --seed 3 --ads fill --input "$work/script" --run-to-frames --frames 9000 \
    --prefs "$work/p" --dump-ui >"$work/out" 2>"$work/err" || fail "the run exited with $?: $(cat "$work/err")"
summary="$(tail -1 "$work/out")"
field() { sed -n "s/.*\"$1\":\\(-\\{0,1\\}[0-9]*\\).*/\\1/p" <<<"$summary"; }
[ "$(sed -n 's/.*"outcome":"\([a-z]*\)".*/\1/p' <<<"$summary")" = victory ] || fail "not won: $summary"
[ "$(field revives)" = 1 ] || fail "revives is $(field revives), not 1"
[ "$(field rewardsPaid)" = 1 ] || fail "the video paid $(field rewardsPaid) times"
grep -q '"name":"panel_Victory"\|"name":"btn_Next"' <<<"$summary" || fail "the victory screen is not up"
score="$(field score)" time="$(field time)" coins="$(field coinsEarn)"
total=$((2 * score - 10 * time))
pref() { sed -n "s/^int $1=\\(-\\{0,1\\}[0-9]*\\)$/\\1/p" "$work/p"; }
[ "$(pref TotalLevelDone)" = 1 ] || fail "TotalLevelDone is $(pref TotalLevelDone)"
[ "$(pref HighScore_1)" = "$total" ] || fail "HighScore_1 is $(pref HighScore_1), not $total"
[ "$(pref GOLD)" = $((coins + score / 1000 * 10)) ] || fail "GOLD is $(pref GOLD), not $coins + $((score / 1000 * 10))"
echo "PASS: lost, revived once by a video, won with $score in ${time}s; record $total, GOLD $(pref GOLD)"
