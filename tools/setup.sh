#!/bin/sh
# Installs what is missing, builds, and then starts the program (run), runs every test (test),
# or runs every test in a build with the address and undefined-behaviour sanitizers (sanitize).
set -eu
cd "$(dirname "$0")/.."
mode="${1:-test}"

sh tools/install-packages.sh

# The test command fails on a C++ file that is not formatted, before spending time on a build.
if [ "$mode" = test ]; then
    sh tools/check-format.sh
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

case "$mode" in
run)
    shift || true
    exec ./build/bin/vellorin "$@"
    ;;
test)
    # The fuzz targets need clang's libFuzzer; each runs for a bounded short time.
    if command -v clang++ >/dev/null 2>&1; then
        CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVELLORIN_FUZZ=ON -DVELLORIN_BUILD_BENCH=OFF \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo
        cmake --build build-fuzz -j "$jobs" --target fuzz_all
        ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
    else
        echo "clang++ not found: fuzz targets skipped"
    fi
    # Each test runs once: one that fails now and then has a race to find, not a second try.
    ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
    # Then the Windows build, whose tests run under wine.
    sh tools/windows-cross.sh
    ;;
sanitize)
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLORIN_SANITIZE=address \
        -DVELLORIN_BUILD_BENCH=OFF
    cmake --build build-asan -j "$jobs"
    ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600
    ;;
*)
    echo "usage: tools/setup.sh run|test|sanitize" >&2
    exit 2
    ;;
esac
