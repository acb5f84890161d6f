#!/bin/sh
# One file's layer check (cmake/layers.cmake): runs the compiler command that follows the file's
# name, its layer, what the layer may include, the layer's view and src/, and on a failure says
# which rule it broke. The compiler's messages name files under src/, not their links in the view.
file=$1
layer=$2
may_use=$3
view=$4
sources=$5
shift 5
messages=$(mktemp) || exit 1
trap 'rm -f "$messages"' EXIT
if ! "$@" 2>"$messages"; then
    sed "s|$view/|$sources/|g" "$messages" >&2
    echo "layer check: src/$file does not compile within the $layer layer, which may include" \
         "$may_use and only the third-party headers it owns (docs/ARCHITECTURE.md)" >&2
    exit 1
fi
sed "s|$view/|$sources/|g" "$messages" >&2
