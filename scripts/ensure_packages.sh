#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed: installs the missing ones when
# run as root, otherwise prints the exact command to run and fails.
set -euo pipefail

packages=(g++ cmake make pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev
          libvterm-dev
          # PDF pages and the print service
          libcairo2-dev libfontconfig-dev fonts-dejavu-core libcups2-dev libpaper-dev
          # the tests read PDFs back with poppler, and print through a CUPS scheduler of their
          # own to a simulated driverless printer (which needs a D-Bus bus of its own)
          poppler-utils cups cups-ipp-utils dbus-daemon)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
else
    echo "These packages are missing; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
