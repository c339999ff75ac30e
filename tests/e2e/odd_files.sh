#!/usr/bin/env bash
# Every path the game writes or reads, given something that is not a file (a FIFO, a device node
# made here for the purpose, a link to one): nothing hangs, nothing there changes, nothing is made
# beside it, and what is lost is said (saveErrors and exit status 6 for the leaderboards).
#   tests/e2e/odd_files.sh path/to/vexmoor path/to/services.txt
set -uo pipefail

game="${1:?usage: odd_files.sh path/to/vexmoor path/to/services.txt}"
script="${2:?usage: odd_files.sh path/to/vexmoor path/to/services.txt}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# What is at a path, a link not followed: its kind, device numbers and, for a file, its bytes.
look() { stat -c '%F %t:%T %s' "$1" 2>/dev/null; [ -f "$1" ] && [ ! -L "$1" ] && md5sum <"$1"; }
device() {  # a node with /dev/null's numbers, or a FIFO where nodes cannot be made
    mknod "$1" c 1 3 2>/dev/null || mkfifo "$1"
}
play() {  # seconds, then the game's options; the status is kept in $code
    timeout "$1" "$game" --headless "${@:2}" >"$work/out" 2>"$work/err"
    code=$?
    [ "$code" != 124 ] || fail "hung: $*"
}

# The leaderboards and the share capture in the data folder.
for kind in fifo device; do
    data="$work/data-$kind"
    mkdir -p "$data"
    if [ $kind = fifo ]; then mkfifo "$data/leaderboards.txt" "$data/screenshot.png"; else
        device "$data/leaderboards.txt"; device "$data/screenshot.png"; fi
    boards="$(look "$data/leaderboards.txt")" shot="$(look "$data/screenshot.png")"
    play 60 --scene Main --services-panel --frames 1400 --input "$script" --data-dir "$data"
    [ "$code" = 6 ] || fail "$kind leaderboards: exit $code, not 6 for the lost boards: $(tail -n 3 "$work/err")"
    grep -q '"saveErrors":[1-9]' "$work/out" || fail "$kind leaderboards: no saveErrors in $(cat "$work/out")"
    grep -q 'not a regular file' "$work/err" || fail "$kind: no line says why"
    [ "$(look "$data/leaderboards.txt")" = "$boards" ] || fail "$kind leaderboards changed"
    [ "$(look "$data/screenshot.png")" = "$shot" ] || fail "$kind share capture changed"
    extra="$(ls "$data" | grep -v -x -e leaderboards.txt -e screenshot.png -e vexmoor.log)"
    [ -z "$extra" ] || fail "$kind: made beside them: $extra"
done

# The store, a link to a device, and the log beside a store.
mkdir -p "$work/store"
device "$work/store/node"
ln -s "$work/store/node" "$work/store/prefs.txt"
before="$(look "$work/store/node")"
play 30 --scene Level1 --autoplay --frames 600 --prefs "$work/store/prefs.txt" --data-dir "$work/data-store"
[ "$code" = 6 ] || fail "a store on a device: exit $code, not 6 for its lost saves"
[ "$(look "$work/store/node")" = "$before" ] || fail "the device behind the store changed"
[ "$(ls "$work/store" | tr '\n' ' ')" = "node prefs.txt " ] || fail "made beside the store: $(ls "$work/store")"
grep -q 'not a regular file' "$work/err" || fail "the store's refusal is not said: $(head -n 3 "$work/err")"

mkdir -p "$work/logged"
mkfifo "$work/logged/vexmoor.log"
play 30 --scene Level1 --frames 60 --prefs "$work/logged/prefs.txt"
[ "$code" = 0 ] || fail "a FIFO for a log: exit $code"
[ -p "$work/logged/vexmoor.log" ] || fail "the FIFO for a log is gone"
grep -q '^int GOLD=\|^vexmoor-prefs' "$work/logged/prefs.txt" || fail "the store beside it was not saved"

# Screenshots drawn off-screen.
for kind in fifo device; do
    shot="$work/shot-$kind.png"
    if [ $kind = fifo ]; then mkfifo "$shot"; else device "$shot"; fi
    before="$(look "$shot")"
    play 30 --scene Level1 --frames 2 --screenshot "$shot"
    [ "$code" != 0 ] || fail "a $kind screenshot reported success"
    [ "$(look "$shot")" = "$before" ] || fail "the $kind screenshot's node changed"
    grep -q 'not a regular file' "$work/err" || fail "$kind screenshot: no line says why: $(tail -n 2 "$work/err")"
done

# A script that is a FIFO is refused, not waited on.
mkfifo "$work/script.txt"
play 10 --scene Level1 --input "$work/script.txt"
[ "$code" != 0 ] || fail "a FIFO for a script was taken"
echo "PASS: FIFOs and devices at every path left as they were, nothing made beside them, losses said"
