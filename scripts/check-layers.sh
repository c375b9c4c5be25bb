#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own.
# Layers, lowest first: model < platform < session < views, library, link < app.
# views, library and link sit side by side and may not include one another.
set -euo pipefail
cd "$(dirname "$0")/.."

rank() {
    case "$1" in
    model) echo 0 ;;
    platform) echo 1 ;;
    session) echo 2 ;;
    views | library | link) echo 3 ;;
    app) echo 4 ;;
    *) echo -1 ;;
    esac
}

# The layer an include names: a path from src ("model/...", <session/...>), or a path relative to the including
# file ("../app/MainForm.h"). Other headers (Qt, the C++ library) have none.
target_layer() {
    local file=$1 target=$2 resolved
    case "$target" in
    model/* | platform/* | session/* | views/* | library/* | link/* | app/*)
        echo "${target%%/*}"
        return
        ;;
    esac
    resolved=$(realpath -m --relative-to=src "$(dirname "$file")/$target")
    case "$resolved" in
    ../*) ;;
    *) if [ -e "src/$resolved" ]; then echo "${resolved%%/*}"; fi ;;
    esac
    return 0
}

status=0
while IFS= read -r file; do
    layer=${file#src/}
    layer=${layer%%/*}
    own=$(rank "$layer")
    while IFS=: read -r line target; do
        to=$(target_layer "$file" "$target")
        [ -z "$to" ] && continue
        their=$(rank "$to")
        [ "$their" -lt 0 ] && continue
        if [ "$their" -gt "$own" ] || { [ "$their" -eq 3 ] && [ "$own" -eq 3 ] && [ "$to" != "$layer" ]; }; then
            echo "$file:$line: $layer includes $target (layer $to)" >&2
            status=1
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$file" | sed -E 's/^([0-9]+):[^"<]*["<]([^">]+)[">].*/\1:\2/')
done < <(find src -name '*.h' -o -name '*.cpp' -o -name '*.inc' | sort)
if [ "$status" -ne 0 ]; then
    echo "Include direction check failed: a layer may include only its own and lower layers." >&2
fi
exit "$status"
