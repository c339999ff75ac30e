#!/usr/bin/env bash
# The prize wheel end to end, headless, by input script: a paid spin from a saved balance leaves
# "GOLD" at the balance - 100 + the coins of the slot it stopped on (read back from the preference
# file), the paid button is locked while the wheel turns and back when it rests, 99 coins offer the
# video spin instead and a press on the hidden paid button changes nothing, and equal runs repeat.
#   tests/e2e/wheel_headless.sh path/to/vexmoor path/to/wheel_paid.txt
set -uo pipefail

game="${1:?usage: wheel_headless.sh path/to/vexmoor path/to/wheel_paid.txt}"
script="${2:?usage: wheel_headless.sh path/to/vexmoor path/to/wheel_paid.txt}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
run() {  # name, gold, seed, frames
    local name="$1"
    bash "$here/../../scripts/prefs-file" "$work/$name.prefs" "GOLD=$2" || fail "could not write the preference file"
    "$game" --headless --scene Main --seed "$3" --frames "$4" --input "$script" --prefs "$work/$name.prefs" \
        --dump-ui --data-dir "$work/data" >"$work/$name.out" 2>"$work/$name.err" || fail "$name exited with $?: $(cat "$work/$name.err")"
    tail -1 "$work/$name.out"
}
gold() { sed -n 's/^int GOLD=\(-\{0,1\}[0-9]*\)$/\1/p' "$work/$1.prefs"; }
button() { grep -o "{\"name\":\"$2\",\"interactable\":[a-z]*}" <<<"$1" | sed 's/.*://; s/}//'; }
label() { grep -o "{\"name\":\"$2\",\"text\":\"[^\"]*\"}" <<<"$1" | sed 's/.*"text":"//; s/"}//'; }

for seed in 6 1; do
    line="$(run "seed$seed" 250 "$seed" 520)"
    result="$(label "$line" ResultText)"
    case "$result" in
        "NO LUCK") won=0 ;;
        "+"*" COINS") won="${result#+}" won="${won% COINS}" ;;
        *) fail "seed $seed: the result line reads '$result' after the spin" ;;
    esac
    [ "$(gold "seed$seed")" = $((250 - 100 + won)) ] ||
        fail "seed $seed: GOLD is $(gold "seed$seed"), not 250 - 100 + $won"
    [ "$(label "$line" WheelGoldText)" = "$(gold "seed$seed")" ] || fail "seed $seed: the wheel shows another balance"
    [ "$(button "$line" SpinNormalBtn)" = true ] || fail "seed $seed: the paid button is not back after the spin"
    echo "seed $seed: '$result', GOLD $(gold "seed$seed")"
done
[ "$(run again 250 6 520)" = "$(tail -1 "$work/seed6.out")" ] || fail "an equal run printed another line"

turning="$(run turning 250 6 200)"
[ "$(button "$turning" SpinNormalBtn)" = false ] || fail "the paid button is not locked while the wheel turns"
[ "$(gold turning)" = 150 ] || fail "GOLD is $(gold turning) while the wheel turns, not 150"
[ "$(label "$turning" ResultText)" = "GOOD LUCK!" ] || fail "no wish of luck while the wheel turns"

short="$(run short 99 6 520)"
[ -z "$(button "$short" SpinNormalBtn)" ] || fail "the paid button is shown at 99 coins"
[ -n "$(button "$short" SpinAfterWatchAds1)" ] || fail "the video spin is not offered at 99 coins"
[ "$(gold short)" = 99 ] || fail "GOLD is $(gold short) after pressing for a paid spin at 99 coins"
echo "PASS: paid spins pay their slot, the button locks while turning, 99 coins offer the video, runs repeat"
