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

status=0
while IFS= read -r file; do
    layer=${file#src/}
    layer=${layer%%/*}
    own=$(rank "$layer")
    while IFS=: read -r line target; do
        to=${target%%/*}
        their=$(rank "$to")
        [ "$their" -lt 0 ] && continue
        if [ "$their" -gt "$own" ] || { [ "$their" -eq 3 ] && [ "$own" -eq 3 ] && [ "$to" != "$layer" ]; }; then
            echo "$file:$line: $layer includes $target (layer $to)" >&2
            status=1
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed -E 's/^([0-9]+):.*"([^"]+)".*/\1:\2/')
done < <(find src -name '*.h' -o -name '*.cpp' | sort)
if [ "$status" -ne 0 ]; then
    echo "Include direction check failed: a layer may include only its own and lower layers." >&2
fi
exit "$status"
