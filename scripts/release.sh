#!/bin/bash
# Builds the release of the commit checked out (HEAD; uncommitted changes are left out)
# into dist/: the Windows zip, the Debian package, the Linux archive, the web page's zip
# when its build exists, and SHA256SUMS. The build runs on a copy of the commit in a
# folder of its own, every time and date comes from the commit, and archive members
# are sorted with fixed owners and modes: two runs give the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
jobs=$(($(nproc) < 8 ? $(nproc) : 8))

# What the builds and the packing need (cpack's dependency finder runs file and dpkg-dev).
scripts/setup.sh git cmake make g++ libsdl2-dev g++-mingw-w64-i686-posix zip dpkg-dev file
git rev-parse --verify -q HEAD >/dev/null || { echo "release: needs a git checkout with a commit" >&2; exit 1; }
version=$(git show HEAD:CMakeLists.txt | sed -n 's/^project(Tarblaze VERSION \([0-9.]*\) .*/\1/p')
[ -n "$version" ] || { echo "no version in CMakeLists.txt's project()" >&2; exit 1; }
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
# CMake would take these from the environment into the builds.
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
umask 022
git diff --quiet HEAD -- || echo "release: uncommitted changes are left out; building $(git rev-parse --short HEAD)"

work=$(mktemp -d /tmp/tarblaze-release.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src" "$work/stage"
git archive HEAD | tar -x -C "$work/src"
src=$work/src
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
# Text for Windows: CRLF line ends.
windows_text() {
  sed 's/\r$//; s/$/\r/' "$1" >"$2"
}

# --- Windows: tarblaze.exe (the plug-in inside), README.txt and LICENSE.txt.
cmake -S "$src" -B "$work/win32" --toolchain "$src/cmake/i686-mingw.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DTARBLAZE_REPRODUCIBLE=ON -DTARBLAZE_GTEST_SOURCE=/nonexistent \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s >"$work/win32.log"
cmake --build "$work/win32" -j "$jobs" --target tarblaze >>"$work/win32.log" ||
  { cat "$work/win32.log"; exit 1; }
windows=$work/stage/windows
mkdir "$windows"
cp "$work/win32/tarblaze.exe" "$windows/"
sed "s/@VERSION@/$version/g" "$src/cmake/packaging/windows-readme.txt" >"$work/README.txt"
windows_text "$work/README.txt" "$windows/README.txt"
windows_text "$src/LICENSE" "$windows/LICENSE.txt"
zip_folder "$windows" "$top/dist/tarblaze-$version-windows-x86.zip"

# --- Linux: the game built as Debian builds (its hardening flags), packed by cpack.
# (Debian's own flags only: none from the environment or the user's buildflags.conf.)
native_flags=$(cd "$work" && env -i PATH="$PATH" HOME="$work" \
  DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)
(
  eval "$native_flags"
  export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
  cmake -S "$src" -B "$work/native" -DCMAKE_BUILD_TYPE=Release -DTARBLAZE_REPRODUCIBLE=ON \
    -DTARBLAZE_GTEST_SOURCE=/nonexistent -DTARBLAZE_INSTALL_GAMEDIR=games >"$work/native.log"
)
cmake --build "$work/native" -j "$jobs" >>"$work/native.log" || { cat "$work/native.log"; exit 1; }
(cd "$work/native" && cpack -G DEB >>"$work/native.log") || { cat "$work/native.log"; exit 1; }
cp "$work/native/tarblaze_${version}_amd64.deb" dist/

# The archive for other distributions: the same build installed with bin/ and share/.
archive=tarblaze-$version-linux-x86_64
cmake -DTARBLAZE_INSTALL_GAMEDIR=bin "$work/native" >>"$work/native.log"
cmake --install "$work/native" --prefix "$work/stage/$archive" >>"$work/native.log"
cp "$src/README.md" "$src/LICENSE" "$work/stage/$archive/"
normalise "$work/stage/$archive"
tar -C "$work/stage" --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 \
  --numeric-owner --format=gnu -cf - "$archive" | gzip -9n >"dist/$archive.tar.gz"

# --- The web page, once its build exists: what its build installs as component "web".
if (cd "$src" && cmake --list-presets 2>/dev/null) | grep -q '"web"' && command -v emcc >/dev/null; then
  # Debian's emcc finds its acorn there only when told.
  (cd "$src" && export NODE_PATH=/usr/share/nodejs && cmake --preset web -DTARBLAZE_REPRODUCIBLE=ON >"$work/web.log" &&
    cmake --build --preset web -j "$jobs" >>"$work/web.log" &&
    cmake --install build/web --component web --prefix "$work/stage/web" >>"$work/web.log") ||
    { cat "$work/web.log"; exit 1; }
  zip_folder "$work/stage/web" "$top/dist/tarblaze-$version-web.zip"
else
  echo "release: no web preset or no emcc: the web page's zip is skipped"
fi

(cd dist && sha256sum -- * >"$work/SHA256SUMS") && mv "$work/SHA256SUMS" dist/
echo "release $version of $(git rev-parse --short HEAD) in dist/:"
cat dist/SHA256SUMS
