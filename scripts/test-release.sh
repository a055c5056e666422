#!/bin/bash
# Builds the release (scripts/release.sh) and checks each artifact as a player or a
# packager meets it: the Windows zip unpacked into a folder whose name has a space and
# non-ASCII letters and started under Wine, the installer installed, started and
# uninstalled under Wine, the Debian package's fields and files, the package installed
# into a scratch root and its game started in an Xvfb, the Linux archive unpacked and
# run, its needs against its README, the web zip; the source archive unpacked where no
# git is, built and tested. Then the release is built once more from that unpacked
# source and every byte compared (--quick leaves that out). Nothing outside its scratch
# folders is touched: the game runs with a scratch HOME, Wine in a prefix and an Xvfb of
# its own.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
# One order of names for ls and sort, and UTF-8 names for Wine, whatever the machine's locale.
export LC_ALL=C.UTF-8
jobs=$(($(nproc) < 6 ? $(nproc) : 6))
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
windows=tarblaze-$version-windows-x86
zip=dist/$windows.zip
installer=dist/$windows-setup.exe
deb=dist/tarblaze_${version}_amd64.deb
archive=tarblaze-$version-linux-x86_64
tarball=dist/$archive.tar.gz
web=dist/tarblaze-$version-web.zip
source_name=tarblaze-$version
source_archive=dist/$source_name-source.tar.gz

# A tar's members in the order of tar --sort=name: each folder's names sorted, every
# folder followed by what it holds ("/" sorts before every other character).
members_sorted() {
  tar -tzf "$1" | sed 's|/$||' | tr '/' '\001' | LC_ALL=C sort -c 2>/dev/null
}
# The highest version of the symbols the binary takes from a library: versions_needed
# BINARY GLIBC gives 2.34 for GLIBC_2.34.
versions_needed() {
  objdump -T "$1" | grep -oE "\(${2}_[0-9.]+\)" | tr -d '()' | sed "s/^${2}_//" | sort -V | tail -1
}

# --- The sums: one line for each artifact, each right.
artifacts=$(cd dist && ls | grep -v '^SHA256SUMS$')
listed=$(awk '{print $2}' dist/SHA256SUMS | sort)
[ "$listed" = "$artifacts" ] || fail "SHA256SUMS lists [$listed], dist/ holds [$artifacts]"
(cd dist && sha256sum --check --strict --quiet SHA256SUMS) || fail "SHA256SUMS does not match"
for wanted in "$source_archive" "$zip" "$installer" "$deb" "$tarball" "$web"; do
  [ -s "$wanted" ] || fail "no $wanted"
done
[ "$(echo "$artifacts" | wc -l)" = 6 ] || fail "dist/ holds other downloads: $artifacts"
passed "SHA256SUMS right for $(echo "$artifacts" | wc -l) artifacts"

# --- The Windows zip: one folder, its members sorted.
members=$(unzip -Z1 "$zip" | tr '\n' ' ')
[ "$members" = "$windows/LICENSE.txt $windows/README.txt $windows/THIRD-PARTY-NOTICES.txt $windows/tarblaze.exe " ] ||
  fail "$zip holds $members"
mkdir "$scratch/Spiele für alle"
unzip -q "$zip" -d "$scratch/Spiele für alle"
unpacked="$scratch/Spiele für alle/$windows"
for text in README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  ! grep -qv $'\r$' "$unpacked/$text" || fail "$text has lines without a Windows line end"
done
# The notices of the runtime the exe carries, which the installer installs too.
for part in winpthreads "mingw-w64 runtime" gdtoa "GCC Runtime Library Exception"; do
  grep -q "$part" "$unpacked/THIRD-PARTY-NOTICES.txt" || fail "THIRD-PARTY-NOTICES.txt does not name $part"
done
# The Windows the exe's header asks for (its imports need Windows 7), as both READMEs say.
headers=$(i686-w64-mingw32-objdump -p "$unpacked/tarblaze.exe")
for field in OSystemVersion SubsystemVersion; do
  [ "$(echo "$headers" | awk -v f="$field" '$1 == "Major" f {major = $2} $1 == "Minor" f {minor = $2}
    END {print major "." minor}')" = 6.1 ] || fail "the exe's header does not ask for Windows 6.1 ($field)"
done
grep -q "Windows 7 or later" "$unpacked/README.txt" || fail "README.txt does not say Windows 7 or later"
grep -q "Windows 7 or later" README.md || fail "README.md does not say Windows 7 or later"
tr -d '\r' <"$unpacked/LICENSE.txt" | cmp -s - LICENSE || fail "LICENSE.txt is not LICENSE"
grep -q "^Tarblaze $version for Windows"$'\r$' "$unpacked/README.txt" ||
  fail "README.txt does not name version $version"
grep -q 'HKEY_CURRENT_USER\\Software\\Tarblaze' "$unpacked/README.txt" ||
  fail "README.txt does not say where the scores are kept"
tr -d '\r' <"$unpacked/README.txt" | grep -q "a folder you can write" ||
  fail "README.txt does not say to unpack into a folder one can write to"
tr -d '\r' <"$unpacked/README.txt" | tr '\n' ' ' | grep -q "pauses while its window is not the active one" ||
  fail "README.txt does not say that the game pauses in the background"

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
# The installer, silent, into the player's own programs folder: the same files, a
# Start-menu entry that starts the game there, an entry among the installed apps; its
# uninstaller, silent, leaves nothing of them and keeps the high scores.
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarblaze'
scores_key='HKCU\Software\Tarblaze'
# started_in FOLDER: the game's two windows shown and its data folder written there.
started_in() {
  for title in "Tarblaze : Game Window" "Tarblaze"; do
    timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" >/dev/null ||
      fail "no window \"$title\" from $1/tarblaze.exe"
  done
  for name in $data_files; do
    cmp -s "$1/dat/$name" "$top/assets/$name" || fail "$1/dat/$name is not assets/$name"
  done
  [ -s "$1/dat/plug-mm.dll" ] || fail "no dat/plug-mm.dll in $1"
  wineserver -k
}
(
  source scripts/wine-session.sh
  cd "$unpacked"
  wine "$unpacked/tarblaze.exe" >"$scratch/wine.log" 2>&1 &
  started_in "$unpacked"
  passed "the zip's tarblaze.exe started under Wine in \"$unpacked\": its windows and dat/"

  folder_of() { winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')"; }
  installed="$(folder_of LOCALAPPDATA)/Programs/Tarblaze"
  # On a Windows older than 7 it refuses, and installs nothing.
  wine reg add 'HKCU\Software\Wine' /v Version /d winxp /f >/dev/null 2>&1
  ! wine "$top/$installer" /S >"$scratch/install.log" 2>&1 || fail "the installer went on under Windows XP"
  [ ! -e "$installed" ] || fail "the installer refused Windows XP but left $installed"
  wine reg delete 'HKCU\Software\Wine' /v Version /f >/dev/null 2>&1

  wine "$top/$installer" /S >"$scratch/install.log" 2>&1 || fail "the silent install failed"
  shortcut="$(folder_of APPDATA)/Microsoft/Windows/Start Menu/Programs/Tarblaze.lnk"
  [ "$(cd "$installed" && ls | tr '\n' ' ')" = "LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt tarblaze.exe uninstall.exe " ] ||
    fail "the installer put [$(ls "$installed" | tr '\n' ' ')] in $installed"
  for file in LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt tarblaze.exe; do
    cmp -s "$installed/$file" "$unpacked/$file" || fail "the installed $file is not the zip's"
  done
  [ -s "$shortcut" ] || fail "no Start-menu entry $shortcut"
  entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r') || fail "no $uninstall_key"
  for value in "DisplayName    REG_SZ    Tarblaze" "DisplayVersion    REG_SZ    $version" \
    "QuietUninstallString    REG_SZ    \"$(winepath -w "$installed")\\uninstall.exe\" /S"; do
    [[ "$entry" == *"$value"* ]] || fail "$uninstall_key has no $value:"$'\n'"$entry"
  done
  wine start /unix "$shortcut" >>"$scratch/install.log" 2>&1
  started_in "$installed"
  passed "the installer: the game in $installed, started from its Start-menu entry; its uninstall entry"

  wine reg add "$scores_key" /v "Probe" /d "a record" /f >/dev/null 2>&1
  wine "$installed/uninstall.exe" /S >>"$scratch/install.log" 2>&1 || fail "the silent uninstall failed"
  # The uninstaller runs from a copy of itself, which removes the folder after a while.
  for _ in $(seq 150); do [ -e "$installed" ] || break; sleep 0.2; done
  [ ! -e "$installed" ] || fail "the uninstall left $installed: $(ls -A "$installed" | tr '\n' ' ')"
  [ ! -e "$shortcut" ] || fail "the uninstall left the Start-menu entry"
  ! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall left $uninstall_key"
  wine reg query "$scores_key" /v Probe >/dev/null 2>&1 || fail "the silent uninstall removed the high scores"
  passed "uninstalled silently: no folder, Start-menu entry or uninstall entry; the high scores kept"

  # Uninstalled by the player, who answers Yes when asked: the high scores go too.
  wine "$top/$installer" /S >>"$scratch/install.log" 2>&1 || fail "the second silent install failed"
  wine "$installed/uninstall.exe" >>"$scratch/install.log" 2>&1 &
  # press TITLE KEY: the key, in the uninstaller's window of that title.
  press() {
    local window
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -1) ||
      fail "the uninstaller showed no window \"$1\""
    # (The window may close on the key press, before its release reaches it.)
    xdotool key --window "$window" "$2" 2>/dev/null || true
  }
  press "Tarblaze Uninstall: Confirmation" Return
  press "Tarblaze Uninstall" y  # "Remove the high scores as well?"
  press "Tarblaze Uninstall: Completed" Return
  for _ in $(seq 150); do [ -e "$installed" ] || break; sleep 0.2; done
  [ ! -e "$installed" ] || fail "the uninstall left $installed"
  ! wine reg query "$scores_key" >/dev/null 2>&1 || fail "the uninstall kept the high scores, though asked to remove them"
  passed "uninstalled with Yes to the question: the high scores removed too"
) || exit 1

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
# The release's entry names every download.
entry=$(zcat "$root/usr/share/doc/tarblaze/changelog.gz" | sed '/^ -- /q' | tr -s ' \n' '  ')
for download in "Windows installer" "Windows zip" "Debian package" "Linux archive" "browser game" \
  "source archive"; do
  [[ "$entry" == *"$download"* ]] || fail "the changelog's entry does not name the $download"
done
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

# --- The Linux archive: one folder of the version's name, owned by root, members sorted,
# that runs; its needs from the system as its README and README.md state them.
tar -tzvf "$tarball" | awk '$2 != "0/0" {bad = 1} END {exit bad}' || fail "$tarball: owners"
! tar -tzf "$tarball" | grep -v "^$archive/" | grep -q . || fail "$tarball has files outside $archive/"
members_sorted "$tarball" || fail "$tarball's members are not sorted by name"
mkdir "$scratch/archive"
tar -xzf "$tarball" -C "$scratch/archive"
unpacked_archive=$scratch/archive/$archive
icon=share/icons/hicolor/256x256/apps/$id.png
for file in bin/tarblaze share/man/man6/tarblaze.6 "share/applications/$id.desktop" \
  "share/metainfo/$id.metainfo.xml" "$icon" README.txt LICENSE; do
  [ -s "$unpacked_archive/$file" ] || fail "$tarball has no $file"
done
[ ! -e "$unpacked_archive/README.md" ] || fail "$tarball carries the developers' README.md"
for icons in "$unpacked_archive/share/icons" "$root/usr/share/icons"; do
  [ "$(stat -c %s "$icons/hicolor/256x256/apps/$id.png")" -lt 50000 ] ||
    fail "$icons: the 256 px icon is $(stat -c %s "$icons/hicolor/256x256/apps/$id.png") bytes"
done
cmp -s "$unpacked_archive/LICENSE" LICENSE || fail "the archive's LICENSE is not LICENSE"
grep -q "^Tarblaze $version for Linux" "$unpacked_archive/README.txt" ||
  fail "the archive's README.txt does not name version $version"
! readelf -S -W "$unpacked_archive/bin/tarblaze" | grep -qE '\.symtab|\.debug_' ||
  fail "the archive's game is not stripped"
[ "$("$unpacked_archive/bin/tarblaze" --version)" = "tarblaze $version" ] ||
  fail "the archive's game gives $("$unpacked_archive/bin/tarblaze" --version)"
glibc=$(versions_needed "$unpacked_archive/bin/tarblaze" GLIBC)
glibcxx=$(versions_needed "$unpacked_archive/bin/tarblaze" GLIBCXX)
[ -n "$glibc" ] && [ -n "$glibcxx" ] || fail "no versioned glibc or libstdc++ symbols in the archive's game"
for stated in "glibc $glibc or later" "GLIBC_$glibc" "GLIBCXX_$glibcxx"; do
  grep -q "$stated" "$unpacked_archive/README.txt" || fail "the archive's README.txt does not say $stated"
  grep -q "$stated" README.md || fail "README.md does not say $stated"
done
passed "the archive: one folder, owned by root, sorted; its game runs; it needs glibc $glibc and GLIBCXX_$glibcxx, as its README says"

# --- The web page's zip: a page at the top, as static hosts serve it, with the licence
# and the notices of emscripten's runtime.
members=$(unzip -Z1 "$web")
echo "$members" | LC_ALL=C sort -c 2>/dev/null || fail "$web's members are not sorted"
for file in index.html game.js game.wasm sound.wasm game.wasm.gz game.wasm.br LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  echo "$members" | grep -qx "$file" || fail "$web has no $file at its top"
done
unzip -p "$web" index.html | grep -q ">Tarblaze $version<" || fail "$web's page does not name version $version"
unzip -p "$web" LICENSE.txt | cmp -s - LICENSE || fail "$web's LICENSE.txt is not LICENSE"
for part in emscripten musl; do
  unzip -p "$web" THIRD-PARTY-NOTICES.txt | grep -qi "^$part\$" || fail "$web's notices do not name $part"
done
# Opened from a file, where a browser fetches nothing, the page says it must be served.
mkdir "$scratch/web"
unzip -q "$web" -d "$scratch/web"
shown=$(HOME=$scratch/web timeout 60 chromium --headless --no-sandbox --disable-gpu \
  --user-data-dir="$scratch/web/profile" --virtual-time-budget=10000 \
  --dump-dom "file://$scratch/web/index.html" 2>/dev/null | sed -n 's/.*id="status"[^>]*>\([^<]*\)<.*/\1/p')
[[ "$shown" == *"must be served"*"http.server"* ]] || fail "the page opened as a file says \"$shown\""
passed "the web page's zip: its page at the top, naming the version; its licence and notices; as a file, it says to serve it"

# --- The source archive: one folder, sorted, the tree as committed (no .git).
! tar -tzf "$source_archive" | grep -v "^$source_name/" | grep -q . ||
  fail "$source_archive has files outside $source_name/"
members_sorted "$source_archive" || fail "$source_archive's members are not sorted by name"
tar -tzvf "$source_archive" | awk '$2 != "0/0" {bad = 1} END {exit bad}' || fail "$source_archive: owners"
# Unpacked where no git checkout is above it, and with a git that always fails first on
# the PATH: nothing of the build, the tests or the release may need one.
nogit=$scratch/no-git
mkdir -p "$scratch/source" "$nogit"
printf '#!/bin/sh\necho "git: not here" >&2\nexit 1\n' >"$nogit/git"
chmod +x "$nogit/git"
tar -xzf "$source_archive" -C "$scratch/source"
tree=$scratch/source/$source_name
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$top" ]; then
  # Each file with its content and its program bit as in the commit.
  committed=$(git ls-tree -r HEAD | awk -F'\t' '{split($1, meta, " "); print (meta[1] == "100755" ? "x" : "-"), meta[3], $2}')
  unpacked_tree=$(cd "$tree" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | while read -r file; do
    echo "$([ -x "$file" ] && echo x || echo -) $(git hash-object -- "$file") $file"
  done)
  [ "$unpacked_tree" = "$(echo "$committed" | LC_ALL=C sort -k3)" ] || fail "$source_archive is not the commit:"$'\n'"$(
    diff <(echo "$committed" | LC_ALL=C sort -k3) <(echo "$unpacked_tree") | head -20)"
fi
(
  cd "$tree"
  export PATH=$nogit:$PATH GIT_CEILING_DIRECTORIES=$scratch
  # The commands docs/releasing.md gives for the source archive.
  { cmake --preset native && cmake --build --preset native -j "$jobs" && ctest --preset native -j "$jobs"; } \
    >"$scratch/source-build.log" 2>&1 || { tail -40 "$scratch/source-build.log"; fail "the source archive's build or tests"; }
  # A packager's build: no tests, no generators.
  cmake -S . -B "$scratch/packager-build" -DBUILD_TESTING=OFF -DTARBLAZE_TOOLS=OFF >>"$scratch/source-build.log" 2>&1 ||
    { tail -40 "$scratch/source-build.log"; fail "the configure with BUILD_TESTING=OFF"; }
  (cd "$scratch/packager-build" && ctest -N) | grep -qx "Total Tests: 0" || fail "BUILD_TESTING=OFF leaves tests in"
  targets=$(cmake --build "$scratch/packager-build" --target help)
  [[ "$targets" == *" tarblaze"* && "$targets" != *"gtest"* && "$targets" != *"assetgen"* ]] ||
    fail "BUILD_TESTING=OFF with TARBLAZE_TOOLS=OFF still builds GoogleTest or the generators"
) || exit 1
passed "the source archive: the commit in one folder; unpacked without git, it builds and passes the native tests; BUILD_TESTING=OFF builds none"

# Where a download's tool is lacking, the release stops and names it; left out, the
# rest is built. (A PATH of every program but makensis, the installer's.)
lacking=$scratch/without-makensis
mkdir "$lacking"
find /usr/local/bin /usr/bin -maxdepth 1 ! -type d ! -name makensis -exec ln -sf -t "$lacking" {} +
if PATH=$lacking "$tree/scripts/release.sh" >"$scratch/lacking.log" 2>&1; then
  fail "scripts/release.sh without makensis succeeded"
fi
grep -q "the installer download needs makensis (Debian's package nsis)" "$scratch/lacking.log" ||
  { cat "$scratch/lacking.log"; fail "scripts/release.sh without makensis does not say what it lacks"; }
PATH=$lacking "$tree/scripts/release.sh" --without windows --without installer --without deb \
  --without linux --without web >"$scratch/lacking.log" 2>&1 ||
  { cat "$scratch/lacking.log"; fail "scripts/release.sh with only the source archive"; }
[ "$(ls "$tree/dist" | tr '\n' ' ')" = "SHA256SUMS $source_name-source.tar.gz " ] ||
  fail "scripts/release.sh with only the source archive wrote $(ls "$tree/dist")"
passed "without makensis, the release names it; told to leave the rest out, it builds the source archive alone"

# --- The same sources, released again from that unpacked archive in another folder and
# without git, give the same bytes.
if [ "$rebuild" = 1 ]; then
  (export PATH=$nogit:$PATH GIT_CEILING_DIRECTORIES=$scratch; "$tree/scripts/release.sh") >"$scratch/again.log" 2>&1 ||
    { cat "$scratch/again.log"; fail "scripts/release.sh in the unpacked source archive"; }
  for file in $(ls dist | grep -v '^SHA256SUMS$') SHA256SUMS; do
    cmp "dist/$file" "$tree/dist/$file" || fail "$file differs when built again from the source archive"
  done
  [ "$(ls "$tree/dist")" = "$(ls dist)" ] || fail "the second build made other files"
  passed "released again from the unpacked source archive in \"$tree\": every download the same"
fi
