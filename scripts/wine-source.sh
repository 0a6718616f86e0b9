# Sourced by scripts/peer: the installed Wine's own source tree, fetched once per build tree
# from Debian's source package with a private apt configuration (the system's package lists
# stay as they are). dv_wine_source BUILD sets DV_WINE_SRC to the unpacked tree.
dv_wine_source() {
  local build=$1
  local version
  version=$(dpkg-query -W -f='${Version}' wine)
  local base="$build/peer-src"
  DV_WINE_SRC="$base/wine-$version"
  [ -d "$DV_WINE_SRC/dlls" ] && return 0
  mkdir -p "$base/apt/lists/partial" "$base/apt/cache/archives/partial" "$base/download"
  local suite
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "deb-src http://deb.debian.org/debian $suite main" >"$base/apt/sources.list"
  local opts=(-o Dir::Etc::sourcelist="$base/apt/sources.list" -o Dir::Etc::sourceparts=-
    -o Dir::State::Lists="$base/apt/lists" -o Dir::Cache="$base/apt/cache")
  apt-get "${opts[@]}" update -qq >"$base/apt.log" 2>&1 || { cat "$base/apt.log"; return 1; }
  (cd "$base/download" && apt-get "${opts[@]}" source --download-only "wine=$version" >>"$base/apt.log" 2>&1) ||
    { cat "$base/apt.log"; return 1; }
  local orig
  orig=$(ls "$base/download"/wine_*.orig.tar.* | head -n 1)
  mkdir -p "$DV_WINE_SRC.tmp"
  # Only the test folders are needed; the whole tree is large.
  tar -xf "$orig" -C "$DV_WINE_SRC.tmp" --strip-components=1 --wildcards '*/dlls/*/tests/*' '*/include/*'
  mv "$DV_WINE_SRC.tmp" "$DV_WINE_SRC"
}
