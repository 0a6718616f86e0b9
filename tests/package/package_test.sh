#!/usr/bin/env bash
# The release zip unpacked in a fresh folder: its checksums hold, and each build's d3d8.dll
# loads in the game test double with settings made by the package's own vyrsettings.
# Run by CTest in the Wine environment of scripts/test: package_test.sh <build tree> <source tree>.
set -euo pipefail
build=$1
root=$2
work="$build/tests/tmp/package"
rm -rf "$work"
mkdir -p "$work/unpacked"
PACKAGE_NO_BUILD=1 PACKAGE_OUT="$work/out" BUILD_DIR="$build" "$root/scripts/package" >/dev/null
python3 -m zipfile -e "$work/out/duskvale-extender.zip" "$work/unpacked"
pkg="$work/unpacked/duskvale-extender"
(cd "$pkg" && sha256sum --quiet -c SHA256SUMS)

fail() {
  echo "package_test: $*" >&2
  exit 1
}
for variant in dx8-full dx8-reduced dx9-full dx9-reduced; do
  game="$work/game-$variant"
  mkdir -p "$game"
  cp "$build/tests/fakegame/fakegame.exe" "$game/Duskvale.exe"
  cp "$pkg/$variant/d3d8.dll" "$game/"
  (cd "$game" && wine "$pkg/tools/vyrsettings.exe" defaults </dev/null >/dev/null 2>&1) || fail "$variant: vyrsettings defaults failed"
  [ -s "$game/Vyr/DX8.data" ] || fail "$variant: no Vyr/DX8.data"
  printf 'window\ncreate8\ndevice\nframes 2\ndinput\nkeyboard\ndsound\nrelease\n' >"$game/scenario.txt"
  # The game's own log tells how it ended: Wine's launcher sometimes falls over on its way out
  # after the program has finished.
  (cd "$game" && timeout 60 wine Duskvale.exe scenario.txt </dev/null >/dev/null 2>&1) || true
  log="$game/fakegame.txt"
  tr -d '\r' <"$game/fakegame.log" >"$log"
  grep -qx 'exit 0' "$log" || fail "$variant: the game did not finish: $(cat "$log")"
  grep -qx 'create8 wrapped' "$log" || fail "$variant: no wrapped Direct3D object: $(cat "$log")"
  grep -q '^device hr=0x00000000 kind=wrapped' "$log" || fail "$variant: no wrapped device: $(cat "$log")"
  grep -q '^dsound hr=0x00000000 system' "$log" || fail "$variant: no sound object: $(cat "$log")"
  ! grep -q '^fatal ' "$log" || fail "$variant: $(grep '^fatal ' "$log")"
done
echo "package_test: the zip unpacked, its checksums hold, and the four builds load in the game"
