#!/usr/bin/env bash
# A headless run stopped before its end, by its real-time limit or by SIGTERM or SIGINT (which a
# background job would otherwise ignore), still saves its store, prints its JSON line and exits 0;
# played again, it goes on from battle to battle with progress lines meanwhile.
#   tests/e2e/run_stop.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: run_stop.sh path/to/vexmoor}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
args=(--headless --scene Level1 --autoplay --again --data-dir "$work/data")

"$game" "${args[@]}" --seconds 1.5 --progress 0.25 --prefs "$work/timed" >"$work/out" 2>"$work/err"
code=$?
[ "$code" = 0 ] || fail "a run to its time exited with $code: $(tail -n 3 "$work/err")"
grep -q '"stopped":"time"' "$work/out" || fail "no stop by time in: $(cat "$work/out")"
progress="$(grep -c '^vexmoor: progress frame [0-9]* battles [0-9]* scene Level1$' "$work/err")"
[ "$progress" -ge 3 ] || fail "$progress progress lines in 1.5 s at one every 0.25 s"
grep -q '^vexmoor-prefs ' "$work/timed" || fail "the store was not saved at the end: $(cat "$work/timed")"

for signal in TERM INT; do
    # Files of its own: the last run's lines must not read as this one's (SIGINT sent before the
    # game sets its handler is ignored in a background job, and the run would go on for minutes).
    "$game" "${args[@]}" --frames 100000000 --progress 0.1 --prefs "$work/$signal" >"$work/$signal.out" \
        2>"$work/$signal.err" &
    pid=$!
    # Signalled once a battle is won, so the store has progress to lose; a sanitized build on a busy
    # machine takes several seconds to get there.
    for _ in $(seq 600); do
        grep -q '^vexmoor: progress frame [0-9]* battles [1-9]' "$work/$signal.err" 2>/dev/null && break
        sleep 0.05
    done
    kill -"$signal" "$pid"
    wait "$pid"
    code=$?
    [ "$code" = 0 ] || fail "a run stopped by SIG$signal exited with $code"
    grep -q '"stopped":"signal"' "$work/$signal.out" || fail "SIG$signal: no stop said in: $(cat "$work/$signal.out")"
    grep -q '^int GOLD=' "$work/$signal" || fail "SIG$signal: the store was not saved: $(cat "$work/$signal")"
done
echo "PASS: stopped by time, SIGTERM and SIGINT, each saved and summarised"
