#!/usr/bin/env bash
# The daily gift and the free coins end to end, headless: a preference file holding the next gift's
# time in the stored form (worked out here from the form's definition: the UTC instant in 100 ns
# ticks since 0001-01-01, bit 63 set for a local time), read at a given --now; a scripted claim; ten
# free-coin videos through one cycle.
#   tests/e2e/rewards_headless.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: rewards_headless.sh path/to/vexmoor}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# 2026-12-24T22:00:00Z: 2025 whole years of 365 days, their 491 leap days (506 - 20 + 5), then 357
# days into 2026 (334 to the end of November, 23 of December) and 22 hours, in ticks.
now="2026-12-24T22:00:00Z"
nowTicks=$(( ((2025 * 365 + 491 + 357) * 86400 + 22 * 3600) * 10000000 ))
stored() { echo $(( $1 | (1 << 63) )); }  # the local mark: printed signed, the value is negative

prefs="$(dirname "$0")/../../scripts/prefs-file"

run() {  # run NAME ARGS...: the summary line of a headless home-screen run
    local name="$1"; shift
    "$game" --headless --scene Main --dump-ui "$@" >"$work/$name.out" 2>"$work/$name.err" ||
        fail "$name: the run exited with $?: $(tail -3 "$work/$name.err")"
    tail -1 "$work/$name.out"
}
label() { sed -n "s/.*{\"name\":\"$2\",\"text\":\"\\([^\"]*\\)\"}.*/\\1/p" <<<"$1"; }
field() { sed -n "s/.*\"$2\":\\(-\\{0,1\\}[0-9]*\\).*/\\1/p" <<<"$1"; }
pref() { sed -n "s/^$2 $3=\\(.*\\)$/\\1/p" "$1"; }

# The countdown, to the second: 5 h 3 min 9.7 s to go shows 05:03:09.
next=$(( nowTicks + 181897 * 1000000 ))
"$prefs" "$work/countdown" "string:ZEPRA_NEXT_FREE_REWARD_TIME=$(stored $next)"
s="$(run countdown --prefs "$work/countdown" --now "$now" --frames 1)"
[ "$(label "$s" dailyRewardBtnText)" = "05:03:09" ] || fail "countdown caption: $(label "$s" dailyRewardBtnText)"
echo "countdown: 05:03:09"

# Past that time: CLAIM once the video service is ready, WAIT without advertisements.
later="2026-12-25T03:03:10Z"
for ads in fill off; do
    "$prefs" "$work/due-$ads" "string:ZEPRA_NEXT_FREE_REWARD_TIME=$(stored $next)"
    s="$(run "due-$ads" --prefs "$work/due-$ads" --now "$later" --ads "$ads" --frames 90)"
    want=CLAIM; [ "$ads" = off ] && want=WAIT
    [ "$(label "$s" dailyRewardBtnText)" = "$want" ] || fail "--ads $ads: caption $(label "$s" dailyRewardBtnText)"
    echo "due with --ads $ads: $want"
done

# A scripted claim pays a multiple of 5 from 20 to 50 into GOLD once, after the count-up, and stores
# the next gift six hours on. Frames: the claim at 90, the shake and the grow take about 130.
echo "90 press dailyRewardBtn" >"$work/claim.txt"
golds=()
for frames in 200 600 1200; do
    "$prefs" "$work/claim-$frames" GOLD=7 "string:ZEPRA_NEXT_FREE_REWARD_TIME=$(stored $next)"
    s="$(run "claim-$frames" --prefs "$work/claim-$frames" --now "$later" --input "$work/claim.txt" --frames "$frames")"
    golds+=("$(pref "$work/claim-$frames" int GOLD)")
done
[ "${golds[0]}" = 7 ] || fail "GOLD ${golds[0]} before the count-up ended"
paid=$(( golds[1] - 7 ))
{ [ $((paid % 5)) = 0 ] && [ "$paid" -ge 20 ] && [ "$paid" -le 50 ]; } || fail "the claim paid $paid"
[ "${golds[2]}" = "${golds[1]}" ] || fail "GOLD moved again: ${golds[1]} then ${golds[2]}"
laterTicks=$(( nowTicks + (5 * 3600 + 3 * 60 + 10) * 10000000 ))
storedNext="$(pref "$work/claim-1200" string ZEPRA_NEXT_FREE_REWARD_TIME)"
[ $(( storedNext < 0 )) = 1 ] || fail "the next time is not marked local: $storedNext"
ticks=$(( storedNext & ((1 << 62) - 1) ))
offset=$(( ticks - laterTicks - 6 * 3600 * 10000000 ))  # the claim's moment into the run
{ [ "$offset" -gt 0 ] && [ "$offset" -lt $((3 * 10000000)) ]; } || fail "next gift $storedNext is not 6 h after the claim"
[ "$(label "$s" dailyRewardBtnText | cut -c1-3)" = "05:" ] || fail "after the claim: $(label "$s" dailyRewardBtnText)"
echo "claim: paid $paid once, next gift 6 h on, caption $(label "$s" dailyRewardBtnText)"

# Ten free-coin videos: each press plays a 10 s video; its payout opens the reward panel; the
# advertisement's close is pressed, the panel closes, the next video has loaded.
: >"$work/videos.txt"
for i in $(seq 0 9); do
    f=$(( 120 + i * 960 ))
    echo "$f press FreeCoinBtn" >>"$work/videos.txt"
    echo "$(( f + 640 )) press AdClose" >>"$work/videos.txt"
done
"$prefs" "$work/videos" GOLD=0
s="$(run videos --prefs "$work/videos" --now "$now" --ad-delay 0.2 --input "$work/videos.txt" --frames 9800)"
gold="$(pref "$work/videos" int GOLD)"
[ "$(field "$s" rewardedVideos)" = 10 ] || fail "videos shown: $(field "$s" rewardedVideos)"
[ "$(field "$s" rewardsPaid)" = 10 ] || fail "videos paid: $(field "$s" rewardsPaid)"
{ [ $((gold % 5)) = 0 ] && [ "$gold" -ge 50 ] && [ "$gold" -le 200 ]; } || fail "ten videos paid $gold"
[ "$(label "$s" CountNumAds)" = 10 ] || fail "counter after the cycle: $(label "$s" CountNumAds)"
[ "$(pref "$work/videos" int FreeAdsNumber)" = 10 ] || fail "FreeAdsNumber: $(pref "$work/videos" int FreeAdsNumber)"
caption="$(label "$s" FreeCoinBtnText)"
[ "${caption:0:3}" = "23:" ] || fail "after the cycle the button reads $caption"
echo "PASS: ten videos paid $gold, the counter is back to 10, the next cycle in $caption"
