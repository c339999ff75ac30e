#!/usr/bin/env bash
# The menus in a real window under a virtual X display, driven by real X clicks: the game opens on
# the loading scene, then the home screen; ADVENTURE leads to the map, level 1 opens the shop, START
# the battle, and pause then HOME back to the map. Exits 77 (skipped) only when the display cannot start.
#   tests/e2e/window_menus.sh path/to/vexmoor
set -uo pipefail

game="${1:?usage: window_menus.sh path/to/vexmoor}"
source "$(dirname "$0")/xvfb.sh"
start_xvfb
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/install-deps installs it)"
export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# The frame limit only bounds a run gone wrong: the test waits on the scenes the game says it
# enters (VEXMOOR_EVENTS) and ends the game itself once back on the map.
"$game" --frames 6000 >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
window="$(find_window "$game_pid")" || fail "no window named Vexmoor appeared"

wait_line 'scene Main ' || fail "the loading scene did not lead to the home screen"
press btn_Play 0 0.35 || fail "ADVENTURE took no tap"
wait_line 'scene Map_[Ll]evel ' || fail "ADVENTURE did not open the map"
press btn_Level1 0 -4.64 || fail "level 1, at the bottom of the map, took no tap"
press btn_Start 0.6 -2.6 || fail "START in the shop took no tap"
wait_line 'HandleInterstitialOpened' || fail "START showed no interstitial over the shop"
press AdClose 2.4 5.25 || fail "the interstitial's CLOSE took no tap"
wait_line 'scene Level1 ' || fail "START did not open the battle"
press PauseBtn 3.0 5.07 || fail "the pause button took no tap"
press btn_Home 0 -0.3 || fail "HOME took no tap"
wait_line 'scene Map_[Ll]evel ' 2 || fail "HOME did not lead back to the map"
quit_game

summary="$(tail -1 "$work/game.out")"
echo "game: $summary"
grep -q '"scene":"Map_Level"' <<<"$summary" || fail "the run did not end on the level map: $summary"
grep -qE '"interstitials":[1-9]' <<<"$summary" || fail "START showed no interstitial: $summary"
[ -f "$XDG_DATA_HOME/Vexmoor/Vexmoor/preferences.txt" ] || fail "no preferences were saved"
grep -q '^int Level=0$' "$XDG_DATA_HOME/Vexmoor/Vexmoor/preferences.txt" || fail "level 1 was not the level chosen"
echo "PASS: loading, home, map, shop, battle and back to the map through real clicks"
