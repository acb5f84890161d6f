#!/usr/bin/env bash
# Makes sure the Debian packages of one purpose are installed:
#   scripts/ensure_packages.sh run       to build and run the program (make run, make install)
#   scripts/ensure_packages.sh test      to build and run every test and benchmark (make test)
#   scripts/ensure_packages.sh package   to build the Debian package (make deb)
#   scripts/ensure_packages.sh --list runtime   prints the run-time packages, one a line
# As root it says what it is about to install, then runs apt-get update and apt-get install;
# otherwise it prints the exact lines to run as root and fails.
set -euo pipefail

# Compiler and build tools.
build_packages=(
    g++
    cmake
    make
    pkg-config
    libncurses-dev
    libcairo2-dev
    libfontconfig-dev
    libfreetype-dev
    libcups2-dev
    libpaper-dev
    libcpp-httplib-dev
    nlohmann-json3-dev
)

# What the program needs at run time; the Debian package's Depends names the same. Andika is
# the type of the classroom design's pages.
runtime_packages=(
    libncursesw6
    libcairo2
    libfontconfig1
    libfreetype6
    fonts-dejavu-core
    fonts-sil-andika
    libcups2
    libpaper1
    libcpp-httplib0.11
)

# Unit, screen and end-to-end tests, the print service tests, the fuzz build, the benchmarks,
# the check of the code's form (clang-format, clang-tidy), the check of the Debian package and
# the man page, and the browser tests of the server's pages (Debian's chromium, headless, driven
# by Selenium through chromium-driver; Firefox ESR, headless, driven through its Marionette).
test_packages=(
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libvterm-dev
    cups
    cups-ipp-utils
    poppler-utils
    dbus-daemon
    whiptail
    clang
    clang-format
    clang-tidy
    libclang-rt-14-dev
    man-db
    chromium
    chromium-driver
    python3-selenium
    firefox-esr
)

# Building the Debian package: dpkg-shlibdeps (dpkg-dev) and file work out the libraries'
# packages.
package_packages=(
    dpkg-dev
    file
)

if [ "${1:-}" = --list ] && [ "${2:-}" = runtime ]; then
    printf '%s\n' "${runtime_packages[@]}"
    exit 0
fi

purpose=${1:-run}
case "$purpose" in
    run)
        task="build and run the program"
        wanted=("${build_packages[@]}" "${runtime_packages[@]}")
        ;;
    test)
        task="build and run the tests"
        wanted=("${build_packages[@]}" "${runtime_packages[@]}" "${test_packages[@]}")
        ;;
    package)
        task="build the Debian package"
        wanted=("${build_packages[@]}" "${runtime_packages[@]}" "${package_packages[@]}")
        ;;
    *)
        echo "usage: $0 run|test|package, or $0 --list runtime" >&2
        exit 2
        ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing the Debian packages needed to $task: ${missing[*]}"
    echo "(apt-get update, then apt-get install)"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
else
    {
        echo "These Debian packages are needed to $task and are missing: ${missing[*]}"
        echo "Install them as root (for example after su -), then run make again:"
        echo "  apt-get update && apt-get install -y ${missing[*]}"
        echo "or, where sudo is set up:"
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    } >&2
    exit 1
fi
