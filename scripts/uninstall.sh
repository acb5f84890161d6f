#!/usr/bin/env bash
# Removes what `make install` put under a prefix: the files listed in the build folder's
# install_manifest.txt, then the folders that install created (install_folders.txt), each only
# when it is empty.
#   scripts/uninstall.sh BUILD_DIR PREFIX
set -euo pipefail

build_dir=$1
prefix=$(realpath -m -- "$2")
manifest="$build_dir/install_manifest.txt"
folders="$build_dir/install_folders.txt"

if [ ! -f "$manifest" ]; then
    echo "Nothing to uninstall: $manifest, written by make install, is missing." >&2
    exit 1
fi
outside=$(awk -v under="$prefix/" 'index($0, under) != 1 { print; exit }' "$manifest")
if [ -n "$outside" ]; then
    echo "make install put its files elsewhere (for example $outside):" >&2
    echo "run make uninstall with the PREFIX it was installed with." >&2
    exit 1
fi

while IFS= read -r file; do
    if [ -e "$file" ] || [ -L "$file" ]; then
        echo "-- Removing: $file"
        rm -f -- "$file"
    fi
done <"$manifest"
if [ -f "$folders" ]; then
    while IFS= read -r folder; do
        if [ -d "$folder" ] && rmdir -- "$folder" 2>/dev/null; then
            echo "-- Removing: $folder/"
        fi
    done <"$folders"
fi
rm -f -- "$manifest" "$folders"
