#!/usr/bin/env bash
# expect_output.sh, which the level runs and the content check pass through, on stand-in programs:
# only a clean exit with a matching line passes.
set -uo pipefail
expect="$(dirname "$0")/expect_output.sh"
failures=0

# case: what the stand-in prints and exits with, and whether the check must pass
check() {
    local want="$1" body="$2"
    bash "$expect" 'content OK' bash -c "$body" >/dev/null 2>&1
    local got=$?
    if { [ "$want" = pass ] && [ "$got" -ne 0 ]; } || { [ "$want" = fail ] && [ "$got" -eq 0 ]; }; then
        echo "expected $want, got exit $got: $body" >&2
        failures=$((failures + 1))
    fi
}

check pass 'echo "content OK"'
check pass 'echo "content OK" >&2'
check fail 'echo "content OK"; exit 3'
check fail 'echo "{\"saveErrors\":1} content OK"; exit 6'
check fail 'echo "content OK"; kill -SEGV $$'
check fail 'echo "content OK"; echo "==1==ERROR: LeakSanitizer: detected memory leaks" >&2'
check fail 'echo "content OK"; echo "x.cpp:3:5: runtime error: signed integer overflow" >&2'
check fail 'echo "content BAD"'
check fail 'true'

bash "$expect" 'x' >/dev/null 2>&1 && { echo "no program given, yet it passed" >&2; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || exit 1
echo "expect_output: every case as expected"
