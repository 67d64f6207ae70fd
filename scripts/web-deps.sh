#!/usr/bin/env bash
# Builds the libraries the browser build links, with emscripten, from Debian's own source packages
# of the very versions the desktop build uses, into a prefix outside the clone:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/plunge/web-deps/<key>
# The key comes from those versions, emscripten's and this script's, so a prefix that exists is
# reused as it is. Prints the prefix on its last line. Sources come through a deb-src list and
# apt state of our own under the cache; the machine's apt lists are never touched.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/plunge/web-deps"
jobs="${PLUNGE_WEB_DEPS_JOBS:-$(nproc)}"
export NODE_PATH=/usr/share/nodejs

# Source package of each library, looked up by the binary package the desktop build uses.
declare -A binary_of=(
  [libsdl2]=libsdl2-dev [libsdl2-ttf]=libsdl2-ttf-dev [freetype]=libfreetype-dev
  [bullet]=libbullet-dev [sqlite3]=libsqlite3-dev [googletest]=libgtest-dev
  [benchmark]=libbenchmark-dev [libpng1.6]=libpng-dev [zlib]=zlib1g-dev [giflib]=libgif-dev
)
declare -A version_of=()
sdl_checks="$root/scripts/web-deps-sdl2-checks.cmake"
# The whole output read, then its first line: head closing the pipe early made emcc fail on a
# broken pipe now and then.
emscripten="$(emcc --version)"
emscripten="${emscripten%%$'\n'*}"
key_text="emscripten $emscripten"$'\n'"$(cd "$root" && sha256sum scripts/web-deps.sh scripts/web-deps-sdl2-checks.cmake)"
for source in "${!binary_of[@]}"; do
  version_of[$source]="$(dpkg-query -W -f='${source:Version}' "${binary_of[$source]}")"
done
for package in libglm-dev nlohmann-json3-dev libcli11-dev; do
  key_text+=$'\n'"$package $(dpkg-query -W -f='${Version}' "$package")"
done
for source in $(printf '%s\n' "${!version_of[@]}" | sort); do
  key_text+=$'\n'"$source ${version_of[$source]}"
done
key="$(sha256sum <<<"$key_text" | cut -c1-16)"
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
# One build of a prefix at a time: a second run waits for the first and takes its prefix.
mkdir -p "$cache"
exec 9>"$cache/$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
started=$SECONDS

# The deb-src list: the machine's own archives (deb822 or one-line), read as source archives.
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"
: >"$apt_dir/sources.list"
rm -f "$apt_dir/sources.list.d/"*
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && sed -E 's/^Types:.*/Types: deb-src/' "$file" >"$apt_dir/sources.list.d/$(basename "$file")"
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] && sed -nE 's/^deb (.*)/deb-src \1/p' "$file" >>"$apt_dir/sources.list"
done
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o Debug::NoLocking=1 -o APT::Sandbox::User=root
  -o "Acquire::Languages=none" -o "Dir::Etc::Preferences=/dev/null" -o "Dir::Etc::PreferencesParts=/dev/null")
apt-get -q "${apt_options[@]}" update >"$work/apt-update.log" 2>&1 || { cat "$work/apt-update.log" >&2; exit 1; }
# The installed revision when the archive still has it; else the newest revision of the same
# upstream version that can be fetched (a security update replaces the one installed).
fetch_source() {
  local source="$1" wanted="$2" candidates
  candidates="$( (echo "$wanted"; apt-cache "${apt_options[@]}" showsrc "$source" | sed -n 's/^Version: //p' |
    while read -r v; do [ "${v%-*}" = "${wanted%-*}" ] && echo "$v"; done | sort -urV) | awk '!seen[$0]++')"
  local candidate
  for candidate in $candidates; do
    if (cd "$work" && apt-get -q "${apt_options[@]}" source "$source=$candidate" >>apt-source.log 2>&1); then
      [ "$candidate" = "$wanted" ] || echo "web-deps: $source $wanted is gone from the archive, built $candidate" >&2
      return 0
    fi
  done
  cat "$work/apt-source.log" >&2
  echo "web-deps: no source of $source ${wanted%-*} could be fetched" >&2
  exit 1
}
pids=()
for source in "${!version_of[@]}"; do
  fetch_source "$source" "${version_of[$source]}" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
echo "web-deps: sources in $((SECONDS - started)) s" >&2

# Every library static, optimised as the game is, C++ with the game's wasm exceptions (gtest's
# headers must agree with the test code about them). Bullet in single precision like Debian's
# libbullet-dev; no SSE, which the browser build has not.
flags_c="-O2 -DNDEBUG"
flags_cxx="$flags_c -fwasm-exceptions"
cmake_lib() {
  local name="$1" source_dir="$2"
  shift 2
  local log="$work/$name.log"
  {
    emcmake cmake -S "$source_dir" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_C_FLAGS_RELEASE="$flags_c" -DCMAKE_CXX_FLAGS_RELEASE="$flags_cxx" \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" &&
      cmake --build "$work/build-$name" --parallel "$jobs" &&
      cmake --install "$work/build-$name"
  } >"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "web-deps: $name failed, see $log" >&2; return 1; }
  echo "web-deps: $name built at $((SECONDS - started)) s" >&2
}
src() { echo "$work/$1-${version_of[$1]%-*}" | sed -E 's/-[0-9]+:/-/'; }

build_sqlite() {
  local dir log="$work/sqlite.log"
  dir="$(src sqlite3)"
  {
    (cd "$dir" && ./configure --disable-tcl >/dev/null && make sqlite3.c) &&
      mkdir -p "$prefix/include" "$prefix/lib" &&
      # Debian's options, less the extensions the game never uses (full-text search, R-trees,
      # JSON, sessions, the stat tables): a page's download is better without a twentieth of it.
      emcc $flags_c -fno-strict-aliasing -DSQLITE_SECURE_DELETE \
        -DSQLITE_OMIT_LOOKASIDE=1 -DSQLITE_ALLOW_ROWID_IN_VIEW \
        -DSQLITE_ENABLE_UPDATE_DELETE_LIMIT=1 -DSQLITE_OMIT_JSON -DSQLITE_LIKE_DOESNT_MATCH_BLOBS \
        -DSQLITE_THREADSAFE=1 -DSQLITE_USE_URI=1 -DSQLITE_MAX_SCHEMA_RETRY=25 \
        -DSQLITE_MAX_VARIABLE_NUMBER=250000 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED \
        -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK \
        -DSQLITE_OMIT_LOAD_EXTENSION -c "$dir/sqlite3.c" -o "$work/sqlite3.o" &&
      emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o" &&
      cp "$dir/sqlite3.h" "$dir/sqlite3ext.h" "$prefix/include/"
  } >"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "web-deps: sqlite failed, see $log" >&2; return 1; }
  echo "web-deps: sqlite built at $((SECONDS - started)) s" >&2
}

build_zlib() {
  local dir log="$work/zlib.log"
  dir="$(src zlib)"
  {
    (cd "$dir" && CFLAGS="$flags_c" emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" install)
  } >"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "web-deps: zlib failed, see $log" >&2; return 1; }
  echo "web-deps: zlib built at $((SECONDS - started)) s" >&2
}

# giflib's own Makefile builds shared libraries and its tools: the library's sources alone (its
# Makefile's SOURCES, quantize.c among them since 5.2).
build_giflib() {
  local dir log="$work/giflib.log" objects="$work/giflib-objects"
  dir="$(src giflib)"
  {
    mkdir -p "$objects" "$prefix/include" "$prefix/lib" &&
      (cd "$objects" && emcc $flags_c -c "$dir"/{dgif_lib,egif_lib,gifalloc,gif_err,gif_font,gif_hash,openbsd-reallocarray,quantize}.c) &&
      emar rcs "$prefix/lib/libgif.a" "$objects"/*.o &&
      cp "$dir/gif_lib.h" "$prefix/include/"
  } >"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "web-deps: giflib failed, see $log" >&2; return 1; }
  echo "web-deps: giflib built at $((SECONDS - started)) s" >&2
}

# The header-only libraries, with their CMake files, as Debian installs them.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/glm /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
cp -r /usr/share/cmake/glm /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$prefix/share/cmake/"

pids=()
build_sqlite & pids+=($!)
build_giflib & pids+=($!)
# Bullet at -O3 as the game's own code: it is most of a frame's logic.
cmake_lib bullet "$(src bullet)" -DCMAKE_C_FLAGS_RELEASE="${flags_c/-O2/-O3}" -DCMAKE_CXX_FLAGS_RELEASE="${flags_cxx/-O2/-O3}" \
  -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF & pids+=($!)
cmake_lib googletest "$(src googletest)" -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON & pids+=($!)
cmake_lib benchmark "$(src benchmark)" -DGIT_VERSION="${version_of[benchmark]%-*}" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_WERROR=OFF \
  -DBENCHMARK_INSTALL_DOCS=OFF & pids+=($!)
sdl_seed=()
[ "${version_of[libsdl2]%%+*}" = 2.26.5 ] && [[ "$emscripten" == *" 3.1.6 "* ]] && sdl_seed=(-C "$sdl_checks")
cmake_lib sdl2 "$(src libsdl2)" "${sdl_seed[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF & sdl=$!
# zlib's CMake file wants the Windows resource Debian's source leaves out: its own configure.
# Then libpng, and FreeType as Debian builds it, on that zlib (not on a copy of its own).
build_zlib
cmake_lib libpng "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" & pids+=($!)
# Only the modules the game's faces need (TrueType and CFF outlines in sfnt files, the light
# auto-hinter, the smooth rasteriser): each module left out of the list is left out of the page.
cat >"$(src freetype)/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
cmake_lib freetype "$(src freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON & freetype=$!
wait "$freetype"
wait "$sdl"
cmake_lib sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
for pid in "${pids[@]}"; do wait "$pid"; done

printf '%s\n' "$key_text" >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "web-deps: built in $((SECONDS - started)) s" >&2
echo "$prefix"
