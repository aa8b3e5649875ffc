#!/usr/bin/env bash
# Installs the built game into a scratch root, checks what went where, validates the
# desktop entry and metainfo when their validators are at hand, and starts the
# installed program from another working folder, without a display, as far as its
# first frames. Nothing may be written under the installed tree, and the player's file
# lands in the home folder.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail

BUILD=$(cd "${1:?usage: install_test.sh BUILD_DIR}" && pwd)
WORK=$(mktemp -d)
GAME_PID=""
cleanup() {
  [ -z "$GAME_PID" ] || kill "$GAME_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "install: FAILED: $*" >&2; exit 1; }
step() { echo "install: $*"; }

ROOT=$WORK/root
DESTDIR=$ROOT cmake --install "$BUILD" --prefix /usr >/dev/null
USR=$ROOT/usr
ID=org.blotrix.blotrix

for file in bin/blotrix share/blotrix/blotrix.cfg share/blotrix/clp/clp01.clp share/blotrix/wav/i0.wav \
            share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml share/man/man6/blotrix.6 \
            share/doc/blotrix/README.md share/doc/blotrix/copyright; do
  [ -f "$USR/$file" ] || fail "$file was not installed"
done
for size in 16 32 48 64 128 256; do
  icon=$USR/share/icons/hicolor/${size}x${size}/apps/$ID.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # The PNG header holds the width and height as 32-bit numbers at bytes 16 to 23.
  [ "$(od -An -tu4 --endian=big -j16 -N8 "$icon" | tr -s ' ')" = " $size $size" ] \
    || fail "the ${size}x${size} icon has another size"
done
[ ! -e "$USR/share/blotrix/blotrix.dat" ] || fail "a player's file was installed"
step "every file is in place"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$USR/share/applications/$ID.desktop" || fail "the desktop entry is not valid"
  step "desktop entry valid"
else
  step "skipped the desktop entry's check: desktop-file-validate is missing (package desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$USR/share/metainfo/$ID.metainfo.xml" >/dev/null || fail "the metainfo is not valid"
  step "metainfo valid"
else
  step "skipped the metainfo's check: appstreamcli is missing (package appstream)"
fi

grep -q '<control>gamepad</control>' "$USR/share/metainfo/$ID.metainfo.xml" \
  || fail "the metainfo does not name the gamepad among the controls"

# The Debian package: the program where Debian's games go, built with the
# distribution's hardening, and lintian finds no error in it.
if grep -q '^BLOTRIX_SANITIZE:BOOL=ON' "$BUILD/CMakeCache.txt"; then
  step "skipped the Debian package's check: a sanitizer build is not packaged"
elif command -v lintian >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  # cpack first brings the build up to date (a no-op after a build) and says so on stderr.
  (cd "$WORK" && cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/deb" >"$WORK/cpack.log" 2>&1) \
    || { cat "$WORK/cpack.log" >&2; fail "cpack could not make the Debian package"; }
  deb=$(find "$WORK/deb" -maxdepth 1 -name '*.deb')
  contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
  grep -qx './usr/games/blotrix' <<<"$contents" || fail "the package does not put the program in /usr/games"
  ! grep -q '^\./usr/bin/' <<<"$contents" || fail "the package puts something in /usr/bin"
  lintian --display-info "$deb" >"$WORK/lintian" 2>&1 || true
  ! grep -E '^E: |hardening' "$WORK/lintian" >&2 || fail "lintian finds errors or missing hardening in the package"
  step "Debian package: program in /usr/games, lintian finds no error and no missing hardening"
else
  step "skipped the Debian package's check: lintian or dpkg-dev is missing"
fi

[ "$("$USR/bin/blotrix" --version)" = "blotrix $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")" ] \
  || fail "--version does not give the project's version"
code=0
"$USR/bin/blotrix" --bogus 2>/dev/null || code=$?
[ "$code" -eq 2 ] || fail "an unknown option ended with $code, not 2"

snapshot() { (cd "$ROOT" && find . -printf '%p %s %T@ %m\n' | sort); }
snapshot >"$WORK/before"

# SDL's display-less driver writes every frame it is shown into the working folder.
mkdir -p "$WORK/elsewhere" "$WORK/home"
(cd "$WORK/elsewhere" && exec env -u XDG_DATA_HOME HOME="$WORK/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  SDL_VIDEO_DUMMY_SAVE_FRAMES=1 "$USR/bin/blotrix") &
GAME_PID=$!
for _ in $(seq 600); do
  compgen -G "$WORK/elsewhere/*.bmp" >/dev/null && break
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
compgen -G "$WORK/elsewhere/*.bmp" >/dev/null || fail "the installed game showed no frame"
step "the installed game showed its first frame"
kill -TERM "$GAME_PID"
code=0
wait "$GAME_PID" || code=$?
GAME_PID=""
[ "$code" -eq 0 ] || fail "the game ended with $code after a request to end"

snapshot >"$WORK/after"
diff "$WORK/before" "$WORK/after" >&2 || fail "the game changed its installed tree"
save=$WORK/home/.local/share/blotrix/blotrix.dat
[ -f "$save" ] || fail "no blotrix.dat in the player's data folder"
[ "$(stat -c %a "$save") $(stat -c %a "$(dirname "$save")")" = "600 700" ] \
  || fail "the player's file or folder can be read by others"
# Font caches are fontconfig's own; the empty lock file beside the player's file keeps a
# second copy of the game from writing it, and the kept game's recording lies in replays/.
# Anything else would be ours.
others=$(cd "$WORK/home" && find . -type f ! -path './.cache/*' ! -path ./.local/share/blotrix/blotrix.dat \
  ! -path ./.local/share/blotrix/blotrix.dat.lock ! -path './.local/share/blotrix/replays/*.replay')
[ -z "$others" ] || fail "the game wrote more than its file, its lock and its recordings into the home folder: $others"
open=$(find "$WORK/home/.local/share/blotrix" -perm /077)
[ -z "$open" ] || fail "others can read what the game keeps: $open"
step "nothing written but the player's file and its lock, 0600 in a 0700 folder"
