#!/usr/bin/env bash
# A headless run whose progress did not reach its preference file says so and fails (exit 6), while
# the same run with a writable store exits 0. Another game holding the store's lock makes this one
# play in memory, so none of its saves reach the file.
#   tests/e2e/save_errors_exit.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: save_errors_exit.sh path/to/vexmoor}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
errors() { sed -n 's/.*"saveErrors":\([0-9]*\).*/\1/p' "$work/out"; }

"$game" --headless --scene Main --frames 30 --prefs "$work/p" >"$work/out" 2>"$work/err"
code=$?
[ "$code" = 0 ] || fail "a run with a writable store exited with $code: $(cat "$work/err")"
[ "$(errors)" = 0 ] || fail "a writable store counted $(errors) save errors"

flock "$work/p.lock" "$game" --headless --scene Main --frames 30 --prefs "$work/p" >"$work/out" 2>"$work/err"
code=$?
[ "$code" = 6 ] || fail "a run whose saves failed exited with $code, not 6"
[ "$(errors)" -gt 0 ] || fail "saveErrors is '$(errors)' in: $(cat "$work/out")"
grep -q "did not reach its file" "$work/err" || fail "no line says why: $(cat "$work/err")"
echo "PASS: $(errors) failed saves exit 6"
