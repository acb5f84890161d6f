#!/usr/bin/env bash
# Checks what a user installs: builds the Debian package, installs it with dpkg into a scratch
# root whose package database holds only its dependencies as this machine has them, runs the
# program from there, reads its man page and removes it again; then `make install` and
# `make uninstall` under scratch prefixes. Ends with a line "package: N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
log="$scratch/log"
passed=0
failed=0

# Runs one check: a command that fails when the check does; its output shows only then.
check() {
    local name=$1
    shift
    if "$@" >"$log" 2>&1; then
        passed=$((passed + 1))
        echo "ok: $name"
    else
        failed=$((failed + 1))
        echo "FAILED: $name"
        sed 's/^/    /' "$log"
    fi
}

version=$(sed -n 's/^project(sumcraft1 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
package="sumcraft1_${version}_$(dpkg --print-architecture).deb"
root="$scratch/root"

# The library folder the build in the folder installs under its prefix ("lib", or
# "lib/x86_64-linux-gnu" for the prefix /usr), as GNUInstallDirs chose it.
library_folder() {
    sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$1/CMakeCache.txt"
}

# The files a package or an install under a prefix puts in place, by the build in the folder.
installed_files() {
    local libdir
    libdir=$(library_folder "$2")
    sed "s|^|$1|" <<EOF | sort
/bin/sumcraft1
/$libdir/sumcraft1/sumcraft1-cups.so
/$libdir/sumcraft1/sumcraft1-pdf.so
/$libdir/sumcraft1/sumcraft1-web.so
/share/doc/sumcraft1/README.md
/share/doc/sumcraft1/copyright
/share/man/man1/sumcraft1.1.gz
/share/sumcraft1/SUMCRFT1.HLP
/share/sumcraft1/SUMCRFT1.PDB
EOF
}

# Every file and folder under a folder but the package database, one a line.
tree_of() {
    (cd "$1" && find . -mindepth 1 -path ./var -prune -o -print | sort)
}

package_is_built() {
    rm -f sumcraft1_*.deb
    make deb && [ -f "$package" ]
}

depends_names_every_runtime_package() {
    local depends
    depends=$(dpkg-deb -f "$package" Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g')
    local missing=0 runtime
    for runtime in $(scripts/ensure_packages.sh --list runtime); do
        grep -qx "$runtime" <<<"$depends" || {
            echo "Depends lacks $runtime: $depends"
            missing=1
        }
    done
    return $missing
}

maintainer_names_the_project() {
    dpkg-deb -f "$package" Maintainer | grep -q "^The SUM-CRAFT 1 developers <"
}

package_holds_exactly_its_files() {
    diff <(installed_files /usr build-deb) \
        <(dpkg-deb --contents "$package" | awk '$1 ~ /^-/ { sub(/^\./, "", $6); print $6 }' | sort)
}

# A scratch root whose dpkg database knows the package's dependencies as installed here, so
# that dpkg checks the Depends line against this machine without installing anything else.
make_scratch_root() {
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    local dependencies name
    dependencies=$(dpkg-deb -f "$package" Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g' | sort -u)
    # shellcheck disable=SC2086
    dpkg-query -s $dependencies >"$root/var/lib/dpkg/status"
    # shellcheck disable=SC2086
    for name in $(dpkg-query -W -f='${binary:Package}\n' $dependencies); do
        : >"$root/var/lib/dpkg/info/$name.list"
    done
}

package_installs_with_its_dependencies_met() {
    make_scratch_root && dpkg --root="$root" -i "$package" &&
        diff <(installed_files /usr build-deb) <(cd "$root" && find usr -type f | sed 's|^|/|' | sort)
}

installed_program_runs() {
    local program=$1
    [ "$("$program" --version)" = "SUM-CRAFT 1 v$version" ] &&
        "$program" --help | grep -q SUMCRAFT_PRINTER &&
        "$program" serve --help | grep -q -- --key-file
}

# One saved format (a 71-byte record of SUMCRFT1.DAT: additions of two two-digit numbers, 10
# across and 11 down) in a folder of its own.
folder_with_a_format() {
    local folder=$1
    mkdir -p "$folder" &&
        {
            printf '%-20s%-15s' Addition Addition
            printf '\x0a\x00\x0b\x00\x02\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00'
            printf '\x00\x00\x63\x00\x00\x00\x63\x00\x00\x00\x63\x00\x00\x00\x00\x00'
            printf '\xe9\x03\x00\x00'
        } >"$folder/SUMCRFT1.DAT"
}

# The installed program finds its PDF module where it was installed, and writes a text file,
# which needs none.
installed_program_prints() {
    local program=$1 folder="$scratch/work"
    rm -rf "$folder"
    folder_with_a_format "$folder" &&
        (cd "$folder" && "$program" print Addition --output week1.pdf) &&
        [ "$(head -c 5 "$folder/week1.pdf")" = "%PDF-" ] &&
        (cd "$folder" && "$program" print Addition --output week1.txt) &&
        [ -s "$folder/week1.txt" ]
}

man_page_renders_cleanly() {
    local page="$root/usr/share/man/man1/sumcraft1.1.gz"
    local warnings
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) &&
        [ -z "$warnings" ] && MANWIDTH=80 man -l "$page" | grep -q SUMCRAFT_DRIVE_A &&
        zcat "$page" | grep -q "^\.TH SUMCRAFT1 1 .*\"SUM-CRAFT 1 v$version\""
}

package_removal_leaves_nothing() {
    dpkg --root="$root" --purge sumcraft1 && [ -z "$(tree_of "$root")" ]
}

# make install twice under a prefix that does not exist yet, then make uninstall: the folders
# the first install created go too.
install_and_uninstall_leave_no_trace() {
    local prefix="$scratch/new/prefix"
    make install BUILD_DIR=build-check PREFIX="$prefix" &&
        make install BUILD_DIR=build-check PREFIX="$prefix" &&
        diff <(installed_files "$prefix" build-check) <(find "$prefix" -type f | sort) &&
        installed_program_runs "$prefix/bin/sumcraft1" &&
        installed_program_prints "$prefix/bin/sumcraft1" &&
        make uninstall BUILD_DIR=build-check PREFIX="$prefix" &&
        [ ! -e "$scratch/new" ]
}

# Under a prefix that holds other programs, make uninstall takes away only what make install
# put there, and refuses a prefix other than the one installed under.
uninstall_keeps_what_was_there() {
    local prefix="$scratch/shared"
    mkdir -p "$prefix/bin" "$prefix/share/man/man1"
    touch "$prefix/bin/other" "$prefix/share/man/man1/other.1"
    local before
    before=$(tree_of "$prefix")
    make install BUILD_DIR=build-check PREFIX="$prefix" &&
        ! make uninstall BUILD_DIR=build-check PREFIX="$scratch/elsewhere" &&
        [ -f "$prefix/bin/sumcraft1" ] &&
        make uninstall BUILD_DIR=build-check PREFIX="$prefix" &&
        [ "$(tree_of "$prefix")" = "$before" ]
}

check "make deb builds $package" package_is_built
if [ -f "$package" ]; then
    check "its Depends names every run-time package" depends_names_every_runtime_package
    check "it holds the program, its modules, the delivered files, the man page, the README and the copyright" \
        package_holds_exactly_its_files
    check "its Maintainer names the project" maintainer_names_the_project
    check "dpkg installs it with its dependencies met by this machine" \
        package_installs_with_its_dependencies_met
    check "the installed program prints its version and help, and finds its server's module" \
        installed_program_runs "$root/usr/bin/sumcraft1"
    check "the installed program writes a PDF through its installed module" \
        installed_program_prints "$root/usr/bin/sumcraft1"
    check "its man page renders without warnings" man_page_renders_cleanly
    check "removing it leaves nothing" package_removal_leaves_nothing
fi
check "make install, then make uninstall, leave no trace" install_and_uninstall_leave_no_trace
check "make uninstall keeps what was there before" uninstall_keeps_what_was_there

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
