#!/usr/bin/env bash
# What a player earned stays earned, through the game binary: a reward reaches "GOLD" exactly once
# whether the player leaves the scene, another reward is counting, or the run ends (a quit, a kill)
# in the middle of it; the next run pays what is still owed. Nothing is spent on a reward that is
# not sure to be paid.
#   tests/e2e/rewards_owed.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: rewards_owed.sh path/to/vexmoor}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
prefs="$(dirname "$0")/../../scripts/prefs-file"
scripts="$(dirname "$0")/scripts"

run() {  # run FILE ARGS...: a headless home-screen run on the preference file FILE
    local file="$1"; shift
    "$game" --headless --scene Main --prefs "$file" "$@" >"$work/out" 2>"$work/err" ||
        fail "the run exited with $?: $(tail -3 "$work/err")"
}
pref() { sed -n "s/^int $2=\\(-\\{0,1\\}[0-9]*\\)$/\\1/p" "$1"; }
has() { grep -q "^[a-z]* $2=" "$1"; }
script() { printf '%s\n' "$@" >"$work/script"; }

# A paid spin quit while the wheel turns: the 100 coins and the result are saved together, and the
# next start pays the result (100 on this seed), once.
"$prefs" "$work/wheel" GOLD=200
run "$work/wheel" --seed 4 --frames 345 --input "$scripts/wheel_paid.txt"
[ "$(pref "$work/wheel" GOLD)" = 100 ] || fail "mid-spin GOLD is $(pref "$work/wheel" GOLD)"
[ "$(pref "$work/wheel" RewardsOwed)" = 100 ] || fail "mid-spin the result is not owed"
run "$work/wheel" --seed 4 --frames 2
[ "$(pref "$work/wheel" GOLD)" = 200 ] || fail "the next start left GOLD at $(pref "$work/wheel" GOLD)"
has "$work/wheel" RewardsOwed && fail "still owed after the payment"
grep -q "rewards: 100 coins owed by the last run paid" "$work/err" || fail "the payment is not logged"
run "$work/wheel" --seed 4 --frames 2
[ "$(pref "$work/wheel" GOLD)" = 200 ] || fail "paid twice: GOLD $(pref "$work/wheel" GOLD)"
echo "wheel quit mid-spin: 100 owed, paid once at the next start"

# The gift panel left for the map while it counts: the gift is paid all the same.
script "70 press dailyRewardBtn" "80 press rewardUIBG" "90 press btn_Play"
run "$work/gift" --frames 400 --input "$work/script"
gold="$(pref "$work/gift" GOLD)"
{ [ -n "$gold" ] && ((gold >= 20 && gold <= 50 && gold % 5 == 0)); } || fail "gift left mid-count paid '$gold'"
has "$work/gift" RewardsOwed && fail "the gift is still owed"
echo "gift left mid-count: $gold paid"

# The gift claimed while the free coins' panel still counts: both are paid.
script "100 press FreeCoinBtn" "720 press AdClose" "790 press dailyRewardBtn" "795 press dailyRewardBtn"
run "$work/both" --frames 1300 --input "$work/script"
gold="$(pref "$work/both" GOLD)"
{ [ -n "$gold" ] && ((gold >= 25 && gold <= 70)); } || fail "free coins and gift paid '$gold'"
[ "$(pref "$work/both" FreeAdsNumber)" = 9 ] || fail "FreeAdsNumber $(pref "$work/both" FreeAdsNumber)"
echo "gift over the free coins' panel: $gold paid for both"

# Ended during the tenth free-coin video (the press writes nothing, so a kill there is the same):
# nothing was spent, the cycle is not over, and the next run's press plays that video. Watched to
# its end, the counter refills and the day's wait starts in the same save as the coins owed.
"$prefs" "$work/tenth" FreeAdsNumber=1
script "100 press FreeCoinBtn"
run "$work/tenth" --frames 300 --input "$work/script"
grep -q show_ads "$work/err" || fail "the tenth video did not start"
[ "$(pref "$work/tenth" FreeAdsNumber)" = 1 ] || fail "the kill left FreeAdsNumber $(pref "$work/tenth" FreeAdsNumber)"
grep -q ZEPRA_NEXT_DAILY_REWARD_TIME "$work/tenth" && fail "the kill started the day's wait"
script "100 press FreeCoinBtn" "720 press AdClose"
run "$work/tenth" --frames 800 --input "$work/script"
[ "$(pref "$work/tenth" FreeAdsNumber)" = 10 ] || fail "after the tenth FreeAdsNumber is $(pref "$work/tenth" FreeAdsNumber)"
grep -q ZEPRA_NEXT_DAILY_REWARD_TIME "$work/tenth" || fail "the tenth video did not start the wait"
gold="$(pref "$work/tenth" GOLD)" owed="$(pref "$work/tenth" RewardsOwed)"
(( ${gold:-0} + ${owed:-0} >= 5 )) || fail "the tenth video paid nothing (GOLD '$gold', owed '$owed')"
echo "tenth video: ended mid-video, nothing spent; watched, counter 10 and the wait started"
