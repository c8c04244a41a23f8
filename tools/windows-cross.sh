#!/bin/sh
# The Windows build: Qt and the static libraries for x86_64-w64-mingw32 built once into a cache
# outside the clone, then the program and its tests cross-built into build-win and the tests run
# under wine, headless. Then the program folder (vellorin.exe, its DLLs and pictures) is collected,
# packed as an installer and a zip, and both are tried under wine on a private X display.
# Needs the native build in build/ (its picture generators are the cross-build's host tools).
# VELLORIN_JOBS sets the build's parallel jobs; VELLORIN_GUI_RUNS repeats the GUI exit test.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${VELLORIN_JOBS:-$(nproc 2>/dev/null || echo 2)}
started=$(date +%s)

sh tools/install-packages.sh

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
else
    sudo="sudo"
fi

# The cache is keyed by the versions and flags, which all live in the toolchain script.
cache="${VELLORIN_MINGW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vellorin-mingw}"
recipe=$(sha256sum tools/windows-toolchain.sh | cut -c1-12)
key="qt6.4.2-gcc$(x86_64-w64-mingw32-g++-posix -dumpversion)-$recipe"
prefix="$cache/$key"

# gumbo is not in Debian's reachable sources: its release tarball is kept in tools/deps-src (a
# copy may also sit beside the clone, in ../shared/deps-src), checked against its known digest.
gumbo_sha256=3cf17df301e4af5bed453f4f07a90928bc6685648a052b7b6fe0b1a0c16d3681
find_gumbo() {
    common=$(git rev-parse --path-format=absolute --git-common-dir 2>/dev/null || echo "$root/.git")
    for dir in ${VELLORIN_DEPS_SRC:-} "$root/tools/deps-src" "$root/../shared/deps-src" \
        "$(dirname "$common")/../shared/deps-src"; do
        file="$dir/gumbo-parser-0.10.1.tar.gz"
        if [ -f "$file" ] && [ "$(sha256sum "$file" | cut -d' ' -f1)" = "$gumbo_sha256" ]; then
            echo "$file"
            return 0
        fi
    done
    echo "gumbo-parser-0.10.1.tar.gz with the known digest not found in tools/deps-src" >&2
    return 1
}

# apt-get source needs a deb-src entry beside the deb one.
ensure_deb_src() {
    if apt-get source --print-uris -qq qt6-base >/dev/null 2>&1; then
        return 0
    fi
    entry=/etc/apt/sources.list.d/vellorin-deb-src.sources
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types:[[:space:]]*deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            $sudo tee "$entry" >/dev/null
    else
        grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            $sudo tee /etc/apt/sources.list.d/vellorin-deb-src.list >/dev/null
    fi
    echo "Added a deb-src entry for apt-get source; updating the package lists"
    $sudo apt-get update -q
}

# Two runs at once (two clones, say) share the cache: the one that builds holds the key's lock,
# the other waits for it and then finds the prefix done. A prefix without "done" is only ever
# removed by the lock's holder, so it is a dead run's half-made one, never a live run's.
if [ ! -f "$prefix/done" ]; then
    mkdir -p "$cache"
    exec 9>"$cache/$key.lock"
    if ! flock -n 9; then
        echo "Another run is building the Windows toolchain into $prefix; waiting for it"
        flock 9
    fi
fi
if [ ! -f "$prefix/done" ]; then
    echo "Building the Windows toolchain into $prefix (once; later runs reuse it)"
    gumbo=$(find_gumbo)
    ensure_deb_src
    work="$cache/work-$key"
    rm -rf "$prefix" "$work"
    mkdir -p "$prefix" "$work"
    sh tools/windows-toolchain.sh "$prefix" "$work" "$gumbo"
    touch "$prefix/done"
    # The build trees are large; the installed prefix is what is kept.
    rm -rf "$work"
    echo "Toolchain built in $(($(date +%s) - started)) s"
else
    echo "Using the cached Windows toolchain in $prefix"
fi
# Nothing after this writes to the cache.
exec 9>&-

qt="$prefix/qt"
deps="$prefix/deps"
build="$root/build-win"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
mingw_dlls="/usr/lib/gcc/x86_64-w64-mingw32/$(x86_64-w64-mingw32-g++-posix -dumpversion) /usr/x86_64-w64-mingw32/lib"

# The picture generators are host tools: the native build's.
if [ ! -x build/images/vellorin_imagegen ] || [ ! -x build/images/vellorin_qrgen ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j "$jobs" --target vellorin_imagegen vellorin_qrgen
fi

# wine with a prefix of its own in the build folder, headless, and the Qt and mingw runtime DLLs
# found on its path; ctest runs every test program through it.
mkdir -p "$build"
winpath=""
for dir in "$qt/bin" $mingw_dlls; do
    winpath="$winpath;Z:$(echo "$dir" | tr / '\\')"
done
cat >"$build/wine-run" <<EOF2
#!/bin/sh
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
# No menu entries, and no Mono or Gecko (whose installers would go to the network).
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
export WINEPATH="${winpath#;}"
# wine keeps the host's QT_ variables from Windows programs; a WINEQT_ one reaches them as QT_.
export WINEQT_PLUGIN_PATH="Z:$(echo "$qt/plugins" | tr / '\\')"
export WINEQT_QPA_PLATFORM=offscreen
$wine "\$@"
status=\$?
# A program that ends without a word (one that never started, say) still leaves this behind.
[ "\$status" -eq 0 ] || echo "wine-run: \$1 ended with status \$status" >&2
exit "\$status"
EOF2
chmod +x "$build/wine-run"

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the wine prefix $WINEPREFIX"
    $wine wineboot -i >/dev/null 2>&1 || true
    $wineserver -w
fi
# One server for the whole run instead of one per test program; ended at the end. The first
# program starts wine's own background processes, which keep the output they were given: not
# ctest's.
# A server left by an interrupted run of this clone would refuse the new one.
$wineserver -k 2>/dev/null || true
$wineserver -p
trap '$wineserver -k 2>/dev/null || true' EXIT
"$build/wine-run" cmd /c exit </dev/null >/dev/null 2>&1
# A crash is reported on stderr (which fails its test), never in a dialog that waits for a user.
"$build/wine-run" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    </dev/null >/dev/null 2>&1

PKG_CONFIG_LIBDIR="$deps/lib/pkgconfig" "$qt/bin/qt-cmake" -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DVELLORIN_BUILD_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$deps" -DICU_ROOT="$deps" -DICU_UC_LIBRARY_RELEASE="$deps/lib/libsicuuc.a" \
    -DICU_I18N_LIBRARY_RELEASE="$deps/lib/libsicuin.a" -DICU_DATA_LIBRARY_RELEASE="$deps/lib/libsicudt.a" \
    -DVELLORIN_HOST_TOOLS_DIR="$root/build/images" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$build/wine-run" >"$build/configure.log" 2>&1 || {
    tail -n 40 "$build/configure.log" >&2
    exit 1
}
cmake --build "$build" -j "$jobs"

# wine ends its desktop process with the last program that uses it and starts it again for the
# next; one held open for the whole run keeps the test programs from meeting it half gone.
"$build/wine-run" "$build/bin/vellorin_win_helper.exe" desktop </dev/null >/dev/null 2>&1 &
echo "Running the Windows tests under wine"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600

# The program folder: vellorin.exe, the DLLs it loads (found by walking the import tables), the
# Qt plugins it needs, the welcome text and the pictures.
out="$build/vellorin-windows"
rm -rf "$out"
mkdir -p "$out/platforms" "$out/styles" "$out/imageformats"
cp "$build/bin/vellorin.exe" "$build/bin/readme.txt" "$out/"
cp -r "$build/bin/images" "$out/images"
# Qt's Chinese texts, the host's file (a .qm is the same for every system).
cp -r "$build/bin/translations" "$out/translations"
# qoffscreen only serves the headless start below.
cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qoffscreen.dll" "$out/platforms/"
cp "$qt/plugins/styles/"*.dll "$out/styles/"
cp "$qt/plugins/imageformats/"*.dll "$out/imageformats/"
if [ -d "$qt/plugins/tls" ]; then
    mkdir -p "$out/tls"
    cp "$qt/plugins/tls/qschannelbackend.dll" "$out/tls/" 2>/dev/null || true
fi
imports() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'
}
pending=$(find "$out" -name '*.exe' -o -name '*.dll')
while [ -n "$pending" ]; do
    next=""
    for file in $pending; do
        for dll in $(imports "$file"); do
            [ -f "$out/$dll" ] && continue
            for dir in "$qt/bin" $mingw_dlls; do
                if [ -f "$dir/$dll" ]; then
                    cp "$dir/$dll" "$out/"
                    next="$next $out/$dll"
                    break
                fi
            done
        done
    done
    pending="$next"
done
# The debugging symbols stay in the build; the folder is what goes to a PC.
find "$out" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# The folder as it is, without the build's DLL path: started with --home, the program makes its
# three databases, whose tables must be those the Linux program makes.
echo "Starting vellorin.exe from the program folder under wine"
check="$build/start-check"
rm -rf "$check"
mkdir -p "$check/win" "$check/linux"
(cd "$out" && WINEPATH="" WINEQT_QPA_PLATFORM=offscreen exec $wine ./vellorin.exe \
    --home "Z:$(echo "$check/win" | tr / '\\')" >"$check/win.log" 2>&1) &
(QT_QPA_PLATFORM=offscreen exec ./build/bin/vellorin --home "$check/linux" >"$check/linux.log" 2>&1) &
linuxpid=$!
if python3 tools/compare-schemas.py "$check/win" "$check/linux"; then
    same=yes
else
    same=no
fi
kill "$linuxpid" 2>/dev/null || true
# Ends vellorin.exe with everything else of this prefix.
$wineserver -k 2>/dev/null || true
wait 2>/dev/null || true
[ "$same" = yes ]

# What a user downloads: a portable zip of the folder and an installer, named with the version.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
named="vellorin-$version"
zip="$build/$named-windows-x64.zip"
installer="$build/$named-windows-x64-setup.exe"
rm -f "$zip" "$installer"
ln -sfn "$(basename "$out")" "$build/$named"
(cd "$build" && zip -q -r -9 "$zip" "$named")
rm -f "$build/$named"
# The uninstaller removes exactly the files the installer put in place, deepest folders last.
files="$build/uninstall-files.nsh"
(cd "$out" && find . -type f | sed 's|^\./||' | sort | tr / '\\' |
    sed 's|^\(.*\)$|Delete "$INSTDIR\\\1"|'
    find . -mindepth 1 -type d | sed 's|^\./||' | sort -r | tr / '\\' |
    sed 's|^\(.*\)$|RMDir "$INSTDIR\\\1"|') >"$files"
makensis -V2 -DVERSION="$version" -DSOURCE="$out" -DFILES="$files" -DOUTFILE="$installer" \
    -DSIZE_KB="$(du -sk "$out" | cut -f1)" tools/windows/vellorin.nsi >"$build/makensis.log" 2>&1 || {
    cat "$build/makensis.log" >&2
    exit 1
}
echo "Windows packages: $(basename "$installer") $(du -k "$installer" | cut -f1) KB," \
    "$(basename "$zip") $(du -k "$zip" | cut -f1) KB, folder $(du -sk "$out" | cut -f1) KB" \
    "in $(find "$out" -type f | wc -l) files"

# As a user meets them, on an X display with a window manager: the program from the unzipped
# folder closed as a user closes it, then the installer's silent install, the installed program
# and the silent uninstall in a private prefix.
portable="$build/portable-check"
rm -rf "$portable"
mkdir -p "$portable"
(cd "$portable" && unzip -q "$zip")
python3 tools/windows/wine-gui-check.py exit --folder "$portable/$named" \
    --prefix "$build/wineprefix" --seed "$check/linux" --runs "${VELLORIN_GUI_RUNS:-1}"
python3 tools/windows/wine-gui-check.py package --installer "$installer" \
    --prefix "$build/package-prefix" --seed "$check/linux"

echo "The Windows program folder: $out"
echo "The Windows installer: $installer"
echo "The portable zip: $zip"
echo "Windows build and tests took $(($(date +%s) - started)) s"
