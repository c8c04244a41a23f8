#!/bin/sh
# Fails when a tracked C++ file differs from what clang-format makes of it with the repository's
# .clang-format; names every such file. Build folders are never checked.
set -eu
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null 2>&1; then
    echo "clang-format is not installed (Debian package clang-format)" >&2
    exit 1
fi

list=$(mktemp)
out=$(mktemp)
trap 'rm -f "$list" "$out"' EXIT
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- '*.cpp' '*.h' ':!:build/*' ':!:build-*/*' >"$list"
else
    find . \( -path ./build -o -path './build-*' -o -path ./.git \) -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print0 >"$list"
fi

if xargs -0 -r -n 50 clang-format --style=file --dry-run --Werror <"$list" >"$out" 2>&1; then
    echo "format check: $(tr -cd '\0' <"$list" | wc -c) C++ files formatted"
    exit 0
fi
bad=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' "$out" | sort -u)
if [ -n "$bad" ]; then
    echo "Not formatted with .clang-format (run clang-format -i on them):" >&2
    echo "$bad" | sed 's/^/  /' >&2
else
    cat "$out" >&2
fi
exit 1
