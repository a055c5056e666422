#!/bin/bash
# Builds the release (scripts/release.sh) and checks each artifact as a player or a
# packager meets it: the Windows zip unpacked into a folder whose name has a space and
# non-ASCII letters and started under Wine, the Debian package's fields and files, the
# package installed into a scratch root and its game started in an Xvfb, the Linux
# archive unpacked and run. Then builds the same commit once more in another folder and
# compares every byte (--quick leaves that out). Nothing outside its scratch folders is
# touched: the game runs with a scratch HOME, Wine in a prefix and an Xvfb of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
# One order of names for ls and sort, and UTF-8 names for Wine, whatever the machine's locale.
export LC_ALL=C.UTF-8
rebuild=1
[ "${1:-}" = "--quick" ] && rebuild=0

scratch=$(mktemp -d /tmp/tarblaze-release-test.XXXXXX)
xvfb_pid=""
game_pid=""
finish() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap finish EXIT
fail() {
  echo "test-release: FAILED: $*" >&2
  exit 1
}
passed() { echo "test-release: $*"; }

scripts/release.sh >"$scratch/release.log" 2>&1 || { cat "$scratch/release.log"; fail "scripts/release.sh"; }
version=$(sed -n 's/^project(Tarblaze VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
zip=dist/tarblaze-$version-windows-x86.zip
deb=dist/tarblaze_${version}_amd64.deb
archive=tarblaze-$version-linux-x86_64
tarball=dist/$archive.tar.gz

# --- The sums: one line for each artifact, each right.
artifacts=$(cd dist && ls | grep -v '^SHA256SUMS$')
listed=$(awk '{print $2}' dist/SHA256SUMS | sort)
[ "$listed" = "$artifacts" ] || fail "SHA256SUMS lists [$listed], dist/ holds [$artifacts]"
(cd dist && sha256sum --check --strict --quiet SHA256SUMS) || fail "SHA256SUMS does not match"
for wanted in "$zip" "$deb" "$tarball"; do
  [ -s "$wanted" ] || fail "no $wanted"
done
passed "SHA256SUMS right for $(echo "$artifacts" | wc -l) artifacts"

# --- The Windows zip.
members=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[ "$members" = "LICENSE.txt README.txt tarblaze.exe " ] || fail "$zip holds $members"
unpacked="$scratch/Spiele für alle"
mkdir "$unpacked"
unzip -q "$zip" -d "$unpacked"
for text in README.txt LICENSE.txt; do
  ! grep -qv $'\r$' "$unpacked/$text" || fail "$text has lines without a Windows line end"
done
tr -d '\r' <"$unpacked/LICENSE.txt" | cmp -s - LICENSE || fail "LICENSE.txt is not LICENSE"
grep -q "^Tarblaze $version for Windows"$'\r$' "$unpacked/README.txt" ||
  fail "README.txt does not name version $version"
grep -q 'HKEY_CURRENT_USER\\Software\\Tarblaze' "$unpacked/README.txt" ||
  fail "README.txt does not say where the scores are kept"

# The keys: each row of the README's table of keys that the Windows game has, as
# "key = what it does", against the lines of README.txt's "Keys" section.
readme_keys=$(awk -F'|' '
  /^## Playing/ { table = 1; next }
  table && /^## / { exit }
  table && /^\| / && $2 !~ /key or button/ && $3 !~ /^ *$/ && $3 !~ /^-+$/ {
    key = $2; what = $3
    gsub(/^ +| +$/, "", key); gsub(/^ +| +$/, "", what)
    print key " = " what
  }' README.md | sort)
txt_keys=$(tr -d '\r' <"$unpacked/README.txt" | awk '
  /^Keys$/ { keys = 1; next }
  keys && /^[A-Z][a-z]/ { exit }
  keys && /^  [^ ]/ { sub(/^  /, ""); split($0, parts, /   */); print parts[1] " = " parts[2] }' | sort)
[ -n "$readme_keys" ] || fail "no keys of the Windows game found in README.md"
[ "$readme_keys" = "$txt_keys" ] ||
  fail "README.txt's keys differ from README.md's:"$'\n'"$(diff <(echo "$readme_keys") <(echo "$txt_keys"))"
passed "the zip: its files, Windows line ends, the README's keys"

# Started under Wine from the unpacked folder, it shows its two windows and writes its
# data folder: every file the game carries (app/asset_list.h), as committed in assets/.
data_files=$(sed -n 's/.*ROW([A-Za-z0-9]*, "\([A-Za-z0-9_.-]*\)").*/\1/p' app/asset_list.h)
[ -n "$data_files" ] || fail "no data files listed in app/asset_list.h"
(
  source scripts/wine-session.sh
  cd "$unpacked"
  wine "$unpacked/tarblaze.exe" >"$scratch/wine.log" 2>&1 &
  for title in "Tarblaze : Game Window" "Tarblaze"; do
    timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" >/dev/null ||
      fail "no window \"$title\" from the unpacked tarblaze.exe"
  done
  for name in $data_files; do
    cmp -s "$unpacked/dat/$name" "$top/assets/$name" || fail "dat/$name is not assets/$name"
  done
  [ -s "$unpacked/dat/plug-mm.dll" ] || fail "no dat/plug-mm.dll"
  wineserver -k
) || exit 1
passed "the zip's tarblaze.exe started under Wine in \"$unpacked\": its windows and dat/"

# --- The Debian package: its fields.
field() { dpkg-deb --field "$deb" "$1"; }
for pair in "Package=tarblaze" "Version=$version" "Architecture=amd64" "Section=games" \
  "Priority=optional" "Homepage=https://tarblaze.org/"; do
  [ "$(field "${pair%%=*}")" = "${pair#*=}" ] || fail "$deb: ${pair%%=*} is $(field "${pair%%=*}")"
done
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "$deb: no Maintainer or Description"

# Its files: each where Debian looks for it, owned by root, with plain modes.
id=org.tarblaze.tarblaze
expected_files=$(
  {
    echo "-rwxr-xr-x ./usr/games/tarblaze"
    echo "-rw-r--r-- ./usr/share/applications/$id.desktop"
    echo "-rw-r--r-- ./usr/share/metainfo/$id.metainfo.xml"
    echo "-rw-r--r-- ./usr/share/man/man6/tarblaze.6.gz"
    echo "-rw-r--r-- ./usr/share/doc/tarblaze/copyright"
    echo "-rw-r--r-- ./usr/share/doc/tarblaze/changelog.gz"
    for size in 16 32 48 128 256; do
      echo "-rw-r--r-- ./usr/share/icons/hicolor/${size}x$size/apps/$id.png"
    done
  } | sort -k2
)
contents=$(dpkg-deb --contents "$deb")
files=$(echo "$contents" | awk '$1 !~ /^d/ {print $1, $6}' | sort -k2)
[ "$files" = "$expected_files" ] ||
  fail "$deb holds other files:"$'\n'"$(diff <(echo "$expected_files") <(echo "$files"))"
owners=$(echo "$contents" | awk '{print $2}' | sort -u)
[ "$owners" = "root/root" ] || fail "$deb has files owned by $owners"
! echo "$contents" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"' | grep -q . || fail "$deb: folder modes"

# Installed into a scratch root: the game runs, the dependencies are those of the
# libraries it links (found by dpkg-shlibdeps, not written by hand).
root=$scratch/root
dpkg -x "$deb" "$root"
game=$root/usr/games/tarblaze
[ "$("$game" --version)" = "tarblaze $version" ] || fail "the package's game gives $("$game" --version)"
depends=$(field Depends)
for library in $(readelf -d "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  owner=$(dpkg-query -S "*x86_64-linux-gnu/$library" 2>/dev/null | grep -v '^diversion' | head -1 | cut -d: -f1)
  [ -n "$owner" ] || fail "no installed package holds $library"
  [[ ", $depends" == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
    fail "Depends ($depends) leaves out $owner, which holds $library"
done
! readelf -S -W "$game" | grep -qE '\.symtab|\.debug_' || fail "the package's game is not stripped"
zcat "$root/usr/share/doc/tarblaze/changelog.gz" | head -1 | grep -q "^tarblaze ($version) " ||
  fail "the changelog does not begin with $version"
notice=$(sed -n '/^Permission is hereby granted/,$p' LICENSE | sed 's/^$/./; s/^/ /')
[[ "$(cat "$root/usr/share/doc/tarblaze/copyright")" == *"License: Expat"$'\n'"$notice"* ]] ||
  fail "the copyright file does not carry the licence"
head -1 "$root/usr/share/doc/tarblaze/copyright" |
  grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "the copyright file is not in Debian's machine-readable form"
# The changelog's first entry is this release, on the day the metainfo and the manual give.
release_date=$(sed -n "s/^## $version (\([0-9-]*\))\$/\1/p" CHANGELOG.md)
[ "$(grep -m1 '^## ' CHANGELOG.md)" = "## $version ($release_date)" ] ||
  fail "CHANGELOG.md does not begin with $version and its date"
grep -q "<release version=\"$version\" date=\"$release_date\"/>" \
  "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo's release is not $version of $release_date"
zcat "$root/usr/share/man/man6/tarblaze.6.gz" | head -1 | grep -q "^.TH TARBLAZE 6 $release_date \"Tarblaze $version\"" ||
  fail "the manual's title is not of $version and $release_date"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >"$scratch/appstream.log" ||
  { cat "$scratch/appstream.log"; fail "appstreamcli validate"; }
lintian --no-cfg --no-user-dirs --profile debian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log"; fail "lintian"; }
if grep -E '^[EW]: ' "$scratch/lintian.log"; then fail "lintian has errors or warnings"; fi

# Under an Xvfb of its own, the installed game opens its window and keeps running.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$scratch/display" ] && break; sleep 0.05; done
[ -s "$scratch/display" ] || fail "Xvfb did not start"
mkdir "$scratch/home"
env -i PATH=/usr/bin:/bin HOME="$scratch/home" DISPLAY=":$(cat "$scratch/display")" \
  SDL_AUDIODRIVER=dummy "$game" >"$scratch/game.log" 2>&1 &
game_pid=$!
window=$(DISPLAY=":$(cat "$scratch/display")" timeout 20 \
  xdotool search --sync --onlyvisible --name '^Tarblaze$' | head -1) || true
[ -n "$window" ] || { cat "$scratch/game.log"; fail "the package's game opened no window"; }
kill -0 "$game_pid" 2>/dev/null || fail "the package's game ended after opening its window"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
passed "the package: its fields, files and dependencies; installed, it runs and opens its window; lintian clean"

# --- The Linux archive: one folder of the version's name, owned by root, that runs.
tar -tzvf "$tarball" | awk '$2 != "0/0" {bad = 1} END {exit bad}' || fail "$tarball: owners"
! tar -tzf "$tarball" | grep -v "^$archive/" | grep -q . || fail "$tarball has files outside $archive/"
mkdir "$scratch/archive"
tar -xzf "$tarball" -C "$scratch/archive"
unpacked_archive=$scratch/archive/$archive
for file in bin/tarblaze share/man/man6/tarblaze.6 "share/applications/$id.desktop" \
  "share/metainfo/$id.metainfo.xml" share/icons/hicolor/256x256/apps/$id.png README.md LICENSE; do
  [ -s "$unpacked_archive/$file" ] || fail "$tarball has no $file"
done
cmp -s "$unpacked_archive/LICENSE" LICENSE || fail "the archive's LICENSE is not LICENSE"
[ "$("$unpacked_archive/bin/tarblaze" --version)" = "tarblaze $version" ] ||
  fail "the archive's game gives $("$unpacked_archive/bin/tarblaze" --version)"
passed "the archive: one folder, owned by root, its game runs"

# --- The web page's zip, where its build exists: a page at the top, as static hosts serve it.
web=dist/tarblaze-$version-web.zip
if [ -e "$web" ]; then
  unzip -Z1 "$web" | grep -qx index.html || fail "$web has no index.html at its top"
  unzip -p "$web" index.html | grep -q ">Tarblaze $version<" ||
    fail "$web's page does not name version $version"
  passed "the web page's zip: its index.html at the top, naming the version"
fi

# --- The same commit, built in another folder, gives the same bytes.
if [ "$rebuild" = 1 ]; then
  again="$scratch/another clone"
  git clone -q --no-local "$top" "$again"
  git -C "$again" checkout -q --detach "$(git rev-parse HEAD)"
  "$again/scripts/release.sh" >"$scratch/again.log" 2>&1 ||
    { cat "$scratch/again.log"; fail "the second scripts/release.sh"; }
  for file in $(ls dist | grep -v '^SHA256SUMS$') SHA256SUMS; do
    cmp "dist/$file" "$again/dist/$file" || fail "$file differs when built again in another folder"
  done
  [ "$(ls "$again/dist")" = "$(ls dist)" ] || fail "the second build made other files"
  passed "built again in \"$again\": every artifact the same"
fi
