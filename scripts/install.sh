#!/usr/bin/env bash
# Installs the built program under a prefix and records what it put in place, so that
# scripts/uninstall.sh removes exactly that: CMake's install_manifest.txt in the build folder
# lists the files, install_folders.txt the folders this install created.
#   scripts/install.sh BUILD_DIR PREFIX
set -euo pipefail

build_dir=$1
prefix=$(realpath -m -- "$2")
manifest="$build_dir/install_manifest.txt"
folders="$build_dir/install_folders.txt"

# The first recorded file that is not under the prefix, if any.
first_outside() {
    awk -v under="$prefix/" 'index($0, under) != 1 { print; exit }' "$manifest"
}

# Files and folders a previous install under the same prefix put in place stay on record.
previous_files=()
previous_folders=()
if [ -f "$manifest" ]; then
    if [ -z "$(first_outside)" ]; then
        mapfile -t previous_files <"$manifest"
        [ -f "$folders" ] && mapfile -t previous_folders <"$folders"
    else
        echo "Note: the record of an earlier install ($(first_outside)) is replaced;" \
             "make uninstall will not remove that one." >&2
    fi
fi

# An install into a scratch folder shows which folders the real one will create.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build_dir" --prefix "$prefix" >/dev/null
created=()
while IFS= read -r staged; do
    [ -e "${staged#"$stage"}" ] || created+=("${staged#"$stage"}")
done < <(find "$stage" -mindepth 1 -type d)

cmake --install "$build_dir" --prefix "$prefix"

if [ ${#previous_files[@]} -gt 0 ]; then
    printf '%s\n' "${previous_files[@]}" >>"$manifest"
fi
sort -u -o "$manifest" "$manifest"
# Deepest first, so that a folder is removed after the folders inside it.
printf '%s\n' ${created[@]+"${created[@]}"} ${previous_folders[@]+"${previous_folders[@]}"} |
    grep -v '^$' | sort -ru >"$folders" || true
