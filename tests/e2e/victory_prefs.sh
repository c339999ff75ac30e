#!/usr/bin/env bash
# A level won headless leaves in its preference file what the victory screen pays and records: the
# balance (coins picked up, then 10 for each full 1000 points), the level unlocked, the level's
# record and the best score (both the total: score + score - 10 a second).
#   tests/e2e/victory_prefs.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: victory_prefs.sh path/to/vexmoor}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Past the victory, long enough for the count-up to complete.
"$game" --headless --scene Level1 --seed 1 --autoplay --run-to-frames --frames 2700 --prefs "$work/p" \
    >"$work/out" 2>"$work/err" || fail "the run exited with $?: $(cat "$work/err")"
summary="$(tail -1 "$work/out")"
echo "game: $summary"
field() { sed -n "s/.*\"$1\":\\(-\\{0,1\\}[0-9]*\\).*/\\1/p" <<<"$summary"; }
[ "$(sed -n 's/.*"outcome":"\([a-z]*\)".*/\1/p' <<<"$summary")" = victory ] || fail "the level was not won"
score="$(field score)" time="$(field time)" coins="$(field coinsEarn)"
total=$((2 * score - 10 * time))
pref() { sed -n "s/^int $1=\\(-\\{0,1\\}[0-9]*\\)$/\\1/p" "$work/p"; }
[ "$(pref GOLD)" = $((coins + score / 1000 * 10)) ] || fail "GOLD is $(pref GOLD), not $coins + $((score / 1000 * 10))"
[ "$(pref TotalLevelDone)" = 1 ] || fail "TotalLevelDone is $(pref TotalLevelDone)"
[ "$(pref HighScore_1)" = "$total" ] || fail "HighScore_1 is $(pref HighScore_1), not $total"
[ "$(pref BestScoreAll)" = "$total" ] || fail "BestScoreAll is $(pref BestScoreAll), not $total"
echo "PASS: score $score in ${time}s: GOLD $(pref GOLD), TotalLevelDone 1, record and best score $total"
