#!/bin/sh
# Installs the Debian packages of tools/debian-packages.txt that are missing (as root with apt-get,
# with sudo otherwise).
set -eu
cd "$(dirname "$0")/.."

packages=$(grep -v '^[[:space:]]*#' tools/debian-packages.txt | grep -v '^[[:space:]]*$')
missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing="$missing $p"
    fi
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then
        sudo=""
    elif command -v sudo >/dev/null 2>&1; then
        sudo="sudo"
    else
        echo "Missing Debian packages:$missing" >&2
        echo "Install them as root (or install sudo) and run this again." >&2
        exit 1
    fi
    echo "Installing:$missing"
    $sudo apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
fi
