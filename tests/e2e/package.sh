#!/usr/bin/env bash
# The Debian package of this build: made with CPack, its dependencies the Debian libraries the game
# links; installed into a scratch root with a dpkg database of its own; the game started there by its
# menu entry's command, with only the installed copy on the path: a level's autoplay headless and the
# window under a virtual display, both finding their data and window module beside the installed
# binary; then removed, leaving nothing behind.
#   tests/e2e/package.sh BUILD_DIR
set -uo pipefail

build="${1:?usage: package.sh BUILD_DIR}"
source "$(dirname "$0")/xvfb.sh"  # $work, fail, the clean-up and the display
for tool in cpack dpkg dpkg-deb appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
done
export XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy

(cd "$build" && cpack -G DEB -B "$work/cpack") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$work"/cpack/vexmoor_*.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || fail "cpack made no package"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 fonts-dejavu-core; do
    grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done

root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The scratch database has none of the libraries: their check is the Depends line above.
dpkg --root="$root" --log=/dev/null --force-depends --force-not-root -i "$deb" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log" >&2; fail "dpkg could not install the package"; }
usr="$root/usr"
for f in games/vexmoor lib/games/vexmoor/vexmoor-window.so share/vexmoor/content/levels/Level1.toml \
    share/applications/vexmoor.desktop share/metainfo/org.vexmoor.Vexmoor.metainfo.xml \
    share/icons/hicolor/16x16/apps/vexmoor.png share/icons/hicolor/512x512/apps/vexmoor.png; do
    [ -f "$usr/$f" ] || fail "the package did not install /usr/$f"
done
desktop-file-validate "$usr/share/applications/vexmoor.desktop" || fail "the menu entry is not valid"
appstreamcli validate --no-net "$usr/share/metainfo/org.vexmoor.Vexmoor.metainfo.xml" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log" >&2; fail "the AppStream metadata is not valid"; }

# The menu entry's command, found on a path that holds only the installed game.
command="$(sed -n 's/^Exec=//p' "$usr/share/applications/vexmoor.desktop")"
[ "$command" = vexmoor ] || fail "the menu entry runs \"$command\""
host_path="$PATH"
export PATH="$usr/games:/usr/bin:/bin"
checked="$(vexmoor --check-content)" || fail "the installed game's content check failed"
[ "$checked" = "content OK ($usr/share/vexmoor/content)" ] || fail "the installed game read its content elsewhere: $checked"
vexmoor --headless --scene Level1 --autoplay >"$work/run.out" 2>"$work/game.err" ||
    fail "the installed game's autoplay exited with $?"
grep -q '"outcome":"victory"' "$work/run.out" || fail "the autoplay did not win Level1: $(cat "$work/run.out")"

start_xvfb
vexmoor --scene Main --frames 30 >"$work/window.out" 2>"$work/game.err" || fail "the installed window exited with $?"
grep -q "first frame" "$work/game.err" || fail "the installed game showed no window"

PATH="$host_path" dpkg --root="$root" --log=/dev/null --force-not-root -r vexmoor >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log" >&2; fail "dpkg could not remove the package"; }
left="$(find "$root" -path "$root/var" -prune -o ! -type d -print)"
[ -z "$left" ] || fail "removing the package left files behind: $left"
echo "PASS: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB) installed, played headless and in a window, removed; depends: $depends"
