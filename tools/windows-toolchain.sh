#!/bin/sh
# Builds Qt and the static libraries for x86_64-w64-mingw32 from Debian's sources into PREFIX.
# Called by tools/windows-cross.sh, which keys PREFIX by the versions and the text of this file, so a
# change of a version or a flag here builds a new prefix.
# usage: windows-toolchain.sh PREFIX WORKDIR GUMBO_TARBALL
set -eu
prefix="$1"
work="$2"
gumbo_tarball="$3"
jobs=$(nproc 2>/dev/null || echo 2)

qt_version=6.4.2
sqlite_version=3.40.1
icu_version=72.1
uchardet_version=0.0.7
curl_version=7.88.1
gumbo_version=0.10.1

host=x86_64-w64-mingw32
cc=$host-gcc-posix
cxx=$host-g++-posix
qt="$prefix/qt"
deps="$prefix/deps"
toolchain="$prefix/toolchain.cmake"

mkdir -p "$work/src" "$work/logs" "$qt" "$deps/lib/pkgconfig" "$deps/include"

cat >"$toolchain" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $cc)
set(CMAKE_CXX_COMPILER $cxx)
set(CMAKE_RC_COMPILER $host-windres)
set(CMAKE_AR /usr/bin/$host-ar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/$host-ranlib CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH /usr/$host $qt $deps)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

# Debian's sources, unpacked with their patches.
fetch() {
    package="$1"
    version="$2"
    dir=$(find "$work/src" -maxdepth 1 -type d -name "$package-$version*" | head -n 1)
    if [ -z "$dir" ]; then
        (cd "$work/src" && apt-get source -q "$package" >"$work/logs/source-$package.log" 2>&1) || {
            echo "apt-get source $package failed, see $work/logs/source-$package.log" >&2
            return 1
        }
        dir=$(find "$work/src" -maxdepth 1 -type d -name "$package-$version*" | head -n 1)
    fi
    if [ -z "$dir" ]; then
        echo "Debian's source of $package is not version $version" >&2
        return 1
    fi
    echo "$dir"
}

cmake_cross() {
    cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF "$@"
}

build_qt() {
    src=$(fetch qt6-base "$qt_version")
    rm -rf "$work/qt-build"
    mkdir -p "$work/qt-build"
    cd "$work/qt-build"
    # Debian's source has no wintab, so no tablet events; printing and Qt's SQL are not used.
    "$src/configure" -prefix "$qt" -xplatform win32-g++ -qt-host-path /usr -release -shared \
        -nomake examples -nomake tests -no-icu -no-openssl -no-dbus -no-feature-sql \
        -no-feature-printsupport -no-feature-tabletevent -opengl desktop -qt-zlib -qt-libpng \
        -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre \
        -- -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    cmake --build . --parallel "$jobs"
    cmake --install .
}

build_gumbo() {
    rm -rf "$work/gumbo"
    mkdir -p "$work/gumbo"
    tar -xzf "$gumbo_tarball" -C "$work/gumbo" --strip-components=1
    cd "$work/gumbo"
    for c in src/*.c; do
        $cc -O2 -std=c99 -Isrc -c "$c" -o "${c%.c}.o"
    done
    $host-ar rcs "$deps/lib/libgumbo.a" src/*.o
    cp src/gumbo.h src/tag_enum.h "$deps/include/"
    cat >"$deps/lib/pkgconfig/gumbo.pc" <<EOF
prefix=$deps
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: gumbo
Description: HTML5 parser
Version: $gumbo_version
Libs: -L\${libdir} -lgumbo
Cflags: -I\${includedir}
EOF
}

build_uchardet() {
    src=$(fetch uchardet "$uchardet_version")
    cmake_cross -S "$src" -B "$work/uchardet-build" -DBUILD_BINARY=OFF -DBUILD_STATIC=ON
    cmake --build "$work/uchardet-build" --parallel "$jobs"
    cmake --install "$work/uchardet-build"
}

build_sqlite() {
    src=$(fetch sqlite3 "$sqlite_version")
    rm -rf "$work/sqlite-build"
    mkdir -p "$work/sqlite-build"
    cd "$work/sqlite-build"
    # The amalgamation is made on the host (it needs tclsh), then compiled for Windows.
    "$src/configure" >/dev/null
    make -j "$jobs" sqlite3.c >/dev/null
    $cc -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA -c sqlite3.c -o sqlite3.o
    $host-ar rcs "$deps/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h sqlite3ext.h "$deps/include/"
}

build_icu() {
    src=$(fetch icu "$icu_version")
    rm -rf "$work/icu-host" "$work/icu-cross"
    mkdir -p "$work/icu-host" "$work/icu-cross"
    (cd "$work/icu-host" && "$src/source/configure" --disable-tests --disable-samples \
        --disable-extras --disable-layoutex >/dev/null && make -j "$jobs" >/dev/null)
    cd "$work/icu-cross"
    "$src/source/configure" --host=$host --with-cross-build="$work/icu-host" --prefix="$deps" \
        --enable-static --disable-shared --with-data-packaging=static --disable-tests \
        --disable-samples --disable-extras --disable-tools --disable-layoutex \
        CC=$cc CXX=$cxx >/dev/null
    make -j "$jobs" >/dev/null
    make install >/dev/null
    # make install puts the stub data library in place; the real data is the build's own.
    cp lib/sicudt.a "$deps/lib/libsicudt.a"
    [ "$(wc -c <"$deps/lib/libsicudt.a")" -gt 1000000 ] || {
        echo "ICU's data library is a stub" >&2
        return 1
    }
}

build_curl() {
    src=$(fetch curl "$curl_version")
    # Windows' own TLS; nothing else optional.
    cmake_cross -S "$src" -B "$work/curl-build" -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF \
        -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF \
        -DUSE_LIBIDN2=OFF -DUSE_NGHTTP2=OFF -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF \
        -DCURL_DISABLE_LDAP=ON -DENABLE_MANUAL=OFF
    cmake --build "$work/curl-build" --parallel "$jobs"
    cmake --install "$work/curl-build"
}

build_gtest() {
    cmake_cross -S /usr/src/googletest -B "$work/gtest-build"
    cmake --build "$work/gtest-build" --parallel "$jobs"
    cmake --install "$work/gtest-build"
}

# Qt takes the most time; the libraries build beside it, each with its own log.
pids=""
for part in qt gumbo uchardet sqlite icu curl gtest; do
    (build_$part) >"$work/logs/$part.log" 2>&1 &
    pids="$pids $part:$!"
done
failed=""
for entry in $pids; do
    part=${entry%%:*}
    if wait "${entry#*:}"; then
        echo "  built $part"
    else
        failed="$failed $part"
        echo "  $part failed; the end of $work/logs/$part.log:" >&2
        tail -n 30 "$work/logs/$part.log" >&2
    fi
done
[ -z "$failed" ]
