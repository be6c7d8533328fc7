#!/usr/bin/env bash
# Builds the SDL2 family, freetype and zlib for WebAssembly from Debian's source packages into a prefix kept
# under the user's cache folder, keyed by the package versions, emscripten's and the recipe's, so only the
# first web build pays. Prints the prefix's path as its last line. Nothing is fetched but Debian's own
# source packages.
set -euo pipefail

# Versions the main archive serves (its security pocket's sources are not there).
packages=(
  libsdl2=2.26.5+dfsg-1
  libsdl2-image=2.6.3+dfsg-1
  libsdl2-mixer=2.6.2+dfsg-2
  libsdl2-ttf=2.20.1+dfsg-2
  freetype=2.12.1+dfsg-5+deb12u4
  zlib=1:1.2.13.dfsg-1
)

cache=${XDG_CACHE_HOME:-$HOME/.cache}/shadowroll
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Debian's emscripten checks its toolchain at every call; once is enough.
export EMCC_SKIP_SANITY_CHECK=1
emver=$(emcc -dumpversion)
# Raise when the way the libraries are built changes (their options below), so every cache builds anew.
recipe=1
key=$(printf '%s\n' "${packages[@]}" "emscripten $emver" "recipe $recipe" | sha256sum | cut -c1-16)
prefix=$cache/web-prefix-$key
if [[ -f $prefix/.complete ]]; then
  echo "$prefix"
  exit 0
fi
jobs=$(nproc 2>/dev/null || echo 2)
mkdir -p "$cache"
work=$(mktemp -d "$cache/web-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Installed straight into its final place (the libraries' CMake files keep their paths); the marker file
# written last says it is whole.
stage=$prefix
rm -rf "$prefix"
log=$work/log
say() { echo "web prefix: $*" >&2; }

# A private apt setup with one deb-src entry for Debian's main archive: the system's sources stay as they
# are and no root is needed.
archive=$(grep -hoE 'https?://[^ ]+/debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
  /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1 | tr -d ' ' || true)
archive=${archive:-http://deb.debian.org/debian}
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${archive%/} bookworm main" \
  >"$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/none"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir" -o Debug::NoLocking=1
  -o APT::Sandbox::User="$(id -un)" -qq)
say "fetching Debian's sources of ${packages[*]}"
apt-get "${apt_opts[@]}" update >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
mkdir -p "$work/src"
(cd "$work/src" && apt-get "${apt_opts[@]}" source --only-source "${packages[@]}") >"$log" 2>&1 ||
  { cat "$log" >&2; exit 1; }
srcdir() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }

# CMake projects, found by one another through the stage prefix.
cmake_build() {
  local name=$1 dir=$2
  shift 2
  say "building $name"
  emcmake cmake -S "$dir" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" -DCMAKE_PREFIX_PATH="$stage" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }
  cmake --install "$work/build-$name" >"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }
}

# zlib's tarball lacks the Windows resource its CMake file names: its C files are compiled directly.
say "building zlib"
z=$(srcdir zlib)
mkdir -p "$stage/include" "$stage/lib" "$work/build-zlib"
cp "$z/zconf.h.in" "$work/build-zlib/zconf.h"
zfiles=(adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr
  zutil)
printf '%s\n' "${zfiles[@]}" | xargs -P "$jobs" -I{} \
  emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$work/build-zlib" -I"$z" -c "$z/{}.c" -o "$work/build-zlib/{}.o"
zobjs=("${zfiles[@]/%/.o}")
emar rcs "$stage/lib/libz.a" "${zobjs[@]/#/$work/build-zlib/}"
cp "$z/zlib.h" "$work/build-zlib/zconf.h" "$stage/include/"

cmake_build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
# Gzip-compressed fonts go through the zlib above (freetype's own copy would clash with it at link time).
cmake_build freetype "$(srcdir freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$stage"
# The game's art is SVG, drawn by the library's own rasteriser; no other format is needed.
cmake_build sdl2-image "$(srcdir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=OFF
cmake_build sdl2-mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
cmake_build sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

printf '%s\n' "${packages[@]}" "emscripten $emver" >"$prefix/.complete"
# Prefixes left half-built by a run interrupted hours ago are of no use to anyone.
find "$cache" -maxdepth 1 -name 'web-prefix-*' -mmin +240 ! -exec test -f '{}/.complete' ';' -exec rm -rf '{}' + \
  2>/dev/null || true
say "ready in $prefix"
echo "$prefix"
