#!/usr/bin/env bash
# Runs a program and passes only when it exits with 0, no sanitizer reported anything, and a line
# of its output matches PATTERN (an extended regular expression). ctest's own output pattern would
# ignore the exit status, so a run that prints the right line and then fails (exit 6 after failed
# saves, a leak found at exit) would pass.
#   tests/e2e/expect_output.sh PATTERN program [arguments...]
set -uo pipefail
pattern="${1:?usage: expect_output.sh PATTERN program [arguments...]}"
shift
[ $# -gt 0 ] || { echo "usage: expect_output.sh PATTERN program [arguments...]" >&2; exit 2; }

out="$("$@" 2>&1)"
status=$?
printf '%s\n' "$out"
if [ "$status" -ne 0 ]; then
    echo "expect_output: $1 exited with $status" >&2
    exit 1
fi
if grep -qE 'ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error: |WARNING: ThreadSanitizer' <<<"$out"; then
    echo "expect_output: a sanitizer reported a fault" >&2
    exit 1
fi
if ! grep -qE -- "$pattern" <<<"$out"; then
    echo "expect_output: no line matches $pattern" >&2
    exit 1
fi
