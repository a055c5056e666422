#!/bin/bash
# Builds the release into dist/: the source archive, the Windows zip and installer, the
# Debian package, the Linux archive, the web page's zip, and SHA256SUMS. In a git
# checkout it builds the commit checked out (HEAD; uncommitted changes are left out), in
# an unpacked source archive the tree as it is. The build runs on a copy in a folder of
# its own, every time and date comes from the commit, and archive members are sorted
# with fixed owners and modes: two runs give the same bytes.
#
#   scripts/release.sh [--without DOWNLOAD]...
#
# DOWNLOAD is one of source, windows (the zip), installer, deb, linux (the archive), web.
# Every other download is built, or the release fails naming what it lacks.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
jobs=$(($(nproc) < 8 ? $(nproc) : 8))

fail() {
  echo "release: $*" >&2
  exit 1
}
declare -A wanted=([source]=1 [windows]=1 [installer]=1 [deb]=1 [linux]=1 [web]=1)
while [ $# -gt 0 ]; do
  [ "$1" = --without ] && [ -n "${wanted[${2:-}]+set}" ] ||
    fail "usage: scripts/release.sh [--without source|windows|installer|deb|linux|web]..."
  wanted[$2]=0
  shift 2
done
want() { [ "${wanted[$1]}" = 1 ]; }

# What each download needs: its packages, and the commands that show they are there.
packages=(cmake make g++)
commands=()
needs() {
  local download=$1 package=$2 command=$3
  want "$download" || return 0
  [[ " ${packages[*]} " == *" $package "* ]] || packages+=("$package")
  commands+=("$download:$command:$package")
}
needs windows g++-mingw-w64-i686-posix i686-w64-mingw32-g++-posix
needs windows zip zip
needs installer g++-mingw-w64-i686-posix i686-w64-mingw32-g++-posix
needs installer nsis makensis
# cpack's dependency finder runs file and dpkg-dev's tools.
needs deb libsdl2-dev sdl2-config
needs deb dpkg-dev dpkg-shlibdeps
needs deb file file
needs linux libsdl2-dev sdl2-config
needs web emscripten emcc
needs web nodejs node
needs web zip zip
scripts/setup.sh "${packages[@]}" || echo "release: not every package could be installed"
lacking=()
for need in "${commands[@]}"; do
  IFS=: read -r download command package <<<"$need"
  command -v "$command" >/dev/null ||
    lacking+=("the $download download needs $command (Debian's package $package)")
done
if [ ${#lacking[@]} -gt 0 ]; then
  printf 'release: %s\n' "${lacking[@]}" >&2
  fail "install what is lacking (scripts/setup.sh), or leave a download out with --without"
fi

work=$(mktemp -d /tmp/tarblaze-release.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src" "$work/stage"
src=$work/src

# The sources: the commit, or the unpacked archive's tree, whose files carry its time.
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$top" ] && git rev-parse -q --verify HEAD >/dev/null; then
  git diff --quiet HEAD -- || echo "release: uncommitted changes are left out; building $(git rev-parse --short HEAD)"
  git archive HEAD | tar -x -C "$src"
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  built_from="commit $(git rev-parse --short HEAD)"
else
  tar -C "$top" --exclude=./build --exclude=./dist -cf - . | tar -x -C "$src"
  SOURCE_DATE_EPOCH=$(find "$src" -type f -printf '%T@\n' | sort -n | tail -1 | cut -d. -f1)
  built_from="the tree in $top"
fi
version=$(sed -n 's/^project(Tarblaze VERSION \([0-9.]*\) .*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt's project()"
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
# CMake would take these from the environment into the builds.
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
umask 022
rm -rf dist
mkdir dist

# Gives every file and folder under $1 the commit's time and plain modes (programs 755).
normalise() {
  find "$1" -type d -exec chmod 755 {} +
  find "$1" -type f ! -perm -u+x -exec chmod 644 {} +
  find "$1" -type f -perm -u+x -exec chmod 755 {} +
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}
# zip_folder FOLDER ARCHIVE: the folder's files, sorted, without owners or extra times.
zip_folder() {
  normalise "$1"
  (cd "$1" && find . -type f | sed 's|^\./||' | sort | zip -X -q -9 -@ "$2")
}
# tar_folder FOLDER ARCHIVE: the folder as the archive's one top folder, members sorted.
tar_folder() {
  normalise "$1"
  tar -C "$(dirname "$1")" --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 \
    --numeric-owner --format=gnu -cf - "$(basename "$1")" | gzip -9n >"$2"
}
# Text for Windows: CRLF line ends.
windows_text() {
  sed 's/\r$//; s/$/\r/' "$1" >"$2"
}
# build LOG CMAKE-ARGUMENTS...: cmake, its output kept in $work/LOG and shown on failure.
build() {
  local log=$work/$1
  shift
  "$@" >>"$log" 2>&1 || { cat "$log"; fail "$* failed"; }
}

# --- The source archive: the tree as committed, generated assets and all, before any
# build writes into it.
if want source; then
  cp -a "$src" "$work/stage/tarblaze-$version"
  tar_folder "$work/stage/tarblaze-$version" "dist/tarblaze-$version-source.tar.gz"
fi

# --- Windows: tarblaze.exe (the plug-in inside), README.txt, LICENSE.txt and the notices
# of the runtime it carries; in a zip of one folder, and in an installer.
if want windows || want installer; then
  build win32.log cmake -S "$src" -B "$work/win32" --toolchain "$src/cmake/i686-mingw.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTARBLAZE_REPRODUCIBLE=ON -DBUILD_TESTING=OFF \
    -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s
  build win32.log cmake --build "$work/win32" -j "$jobs" --target tarblaze
  windows=$work/stage/windows/tarblaze-$version-windows-x86
  mkdir -p "$windows"
  cp "$work/win32/tarblaze.exe" "$windows/"
  sed "s/@VERSION@/$version/g" "$src/cmake/packaging/windows-readme.txt" >"$work/README.txt"
  windows_text "$work/README.txt" "$windows/README.txt"
  windows_text "$src/LICENSE" "$windows/LICENSE.txt"
  windows_text "$src/cmake/packaging/windows-notices.txt" "$windows/THIRD-PARTY-NOTICES.txt"
  want windows && zip_folder "$work/stage/windows" "$top/dist/tarblaze-$version-windows-x86.zip"
  if want installer; then
    normalise "$windows"
    build installer.log makensis -NOCONFIG -V2 -WX -INPUTCHARSET UTF8 -DVERSION="$version" \
      -DFILES="$windows" -DICON="$src/ui/res/tarblaze.ico" \
      -DOUTFILE="$top/dist/tarblaze-$version-windows-x86-setup.exe" \
      "$src/cmake/packaging/windows-installer.nsi"
  fi
fi

# --- Linux: the game built as Debian builds (its hardening flags), packed by cpack.
# (Debian's own flags only: none from the environment or the user's buildflags.conf.)
if want deb || want linux; then
  native_flags=$(cd "$work" && env -i PATH="$PATH" HOME="$work" \
    DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)
  (
    eval "$native_flags"
    export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
    build native.log cmake -S "$src" -B "$work/native" -DCMAKE_BUILD_TYPE=Release \
      -DTARBLAZE_REPRODUCIBLE=ON -DBUILD_TESTING=OFF -DTARBLAZE_TOOLS=OFF \
      -DTARBLAZE_INSTALL_GAMEDIR=games
  )
  build native.log cmake --build "$work/native" -j "$jobs"
fi
if want deb; then
  (cd "$work/native" && build native.log cpack -G DEB)
  cp "$work/native/tarblaze_${version}_amd64.deb" dist/
fi
# The archive for other distributions: the same build installed with bin/ and share/,
# stripped, with a player's README.
if want linux; then
  archive=$work/stage/tarblaze-$version-linux-x86_64
  build native.log cmake -DTARBLAZE_INSTALL_GAMEDIR=bin "$work/native"
  build native.log cmake --install "$work/native" --prefix "$archive" --strip
  sed "s/@VERSION@/$version/g" "$src/native/linux/README.txt" >"$archive/README.txt"
  cp "$src/LICENSE" "$archive/"
  tar_folder "$archive" "dist/tarblaze-$version-linux-x86_64.tar.gz"
fi

# --- The web page: what its build installs as component "web", index.html at the top,
# with the licence and the notices of emscripten's runtime, which game.js and game.wasm carry.
if want web; then
  # Debian's emcc finds its acorn there only when told.
  export NODE_PATH=/usr/share/nodejs
  build web.log cmake -S "$src" -B "$work/web" --toolchain "$src/cmake/emscripten.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTARBLAZE_REPRODUCIBLE=ON -DBUILD_TESTING=OFF
  build web.log cmake --build "$work/web" -j "$jobs"
  build web.log cmake --install "$work/web" --component web --prefix "$work/stage/web"
  cp "$src/LICENSE" "$work/stage/web/LICENSE.txt"
  cp "$src/cmake/packaging/web-notices.txt" "$work/stage/web/THIRD-PARTY-NOTICES.txt"
  zip_folder "$work/stage/web" "$top/dist/tarblaze-$version-web.zip"
fi

for download in "${!wanted[@]}"; do
  want "$download" || echo "release: the $download download is left out, as asked"
done
(cd dist && sha256sum -- * >"$work/SHA256SUMS") && mv "$work/SHA256SUMS" dist/
echo "release $version of $built_from in dist/:"
cat dist/SHA256SUMS
