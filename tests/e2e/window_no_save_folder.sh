#!/usr/bin/env bash
# A window whose save folder cannot be made (the data home is a file) plays on in memory and says
# so: a log line, the player's notice, and saveErrors with exit status 6 when it quits.
#   tests/e2e/window_no_save_folder.sh path/to/vexmoor
set -uo pipefail
game="${1:?usage: window_no_save_folder.sh path/to/vexmoor}"
source "$(dirname "$0")/xvfb.sh"
start_xvfb

echo "not a folder" >"$work/data-home"
XDG_DATA_HOME="$work/data-home" HOME="$work" timeout 120 "$game" --scene Level1 --frames 120 \
    >"$work/game.out" 2>"$work/game.err"
code=$?
[ "$code" = 6 ] || fail "exit $code, not 6 for progress that was never saved"
grep -q 'prefs: no save file: the save-data folder cannot be made' "$work/game.err" || fail "no line says why"
grep -q '"saveErrors":[1-9]' "$work/game.out" || fail "no saveErrors in: $(cat "$work/game.out")"
[ "$(cat "$work/data-home")" = "not a folder" ] || fail "the file in the folder's place changed"
echo "PASS: the lost save folder is said, counted and exits 6"
