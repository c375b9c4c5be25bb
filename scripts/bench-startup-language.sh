#!/usr/bin/env bash
# Start-up CPU of the whole program in English and in German, side by side:
#   scripts/bench-startup-language.sh [BUILD] [RUNS]        (defaults: build/release, 7 runs a language)
# Each run starts the program offscreen with the example session on a prepared profile (not a first start; no tip of
# the day, no version check), waits until the main window answers over the scripted control, then ends it through
# its "Exit" command, and takes the program's own user and system CPU seconds from /usr/bin/time. The languages take
# turns (EN DE EN DE ...), so that a machine whose speed drifts weighs on both alike; the medians are printed.
# One run alone, e.g. to time it with another tool, on a profile made once by --prepare:
#   scripts/bench-startup-language.sh --prepare BUILD PROFILE
#   scripts/bench-startup-language.sh --once BUILD PROFILE EN|DE
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/.." && pwd)"

# Starts the program once on PROFILE in the language CODE and ends it; prints "user system" CPU seconds. With
# SETTLE set, the windows that ask something (a first start's) are answered as Escape would for a few seconds first.
run_once() {
  local build="$1" profile="$2" code="$3" settle="${4:-}"
  local sock="$profile/remote.sock" times="$profile/time.txt"
  printf '[Sprog]\r\nValg=%s\r\n' "$code" >"$profile/data/VELTRA/Sprog.ini"
  env -u DISPLAY -u WAYLAND_DISPLAY -u TRELVIK_DATA_DIR -u TRELVIK_DEMO_LAPTIMER -u TRELVIK_UPDATE_SERVER \
    HOME="$profile" XDG_DATA_HOME="$profile/data" XDG_CONFIG_HOME="$profile/config" \
    XDG_DOCUMENTS_DIR="$profile/Documents" QT_QPA_PLATFORM=offscreen TRELVIK_REMOTE="$sock" \
    /usr/bin/time -f '%U %S' -o "$times" "$build/src/app/trelvik" \
    "$source_dir/examples/DriverA.lap" "$source_dir/examples/DriverB.lap" >"$profile/trelvik.log" 2>&1 &
  local pid=$!
  local remote=("$here/trelvik-remote.py" "$sock")
  # The scripted control answers once the message loop runs, that is once the main window has been shown.
  local up=false
  for _ in $(seq 100); do
    if "${remote[@]}" rect "VELTRA Trelvik" >/dev/null 2>&1; then up=true; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  $up || { kill "$pid" 2>/dev/null || true; echo "the program did not start (see $profile/trelvik.log)" >&2; return 1; }
  if [[ -n "$settle" ]]; then
    for _ in $(seq 8); do
      [[ "$("${remote[@]}" modal 2>/dev/null)" == none ]] || "${remote[@]}" dismiss >/dev/null 2>&1 || true
      sleep 0.5
    done
  fi
  "${remote[@]}" command ExitBarBtn >/dev/null
  # A window that still asks (none should on a prepared profile) is closed as Escape would close it.
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
    if kill -0 "$pid" 2>/dev/null && [[ "$("${remote[@]}" modal 2>/dev/null || true)" != none ]]; then
      "${remote[@]}" dismiss >/dev/null 2>&1 || true
    fi
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    echo "the program did not end within 20 s of Exit (see $profile/trelvik.log)" >&2
    return 1
  fi
  wait "$pid"
  cat "$times"
}

# A profile whose first start is behind it: the examples copied, the default layout made, then the tip of the day,
# the splash and the version check switched off so that nothing waits for a person.
prepare_profile() {
  local build="$1" profile="$2"
  mkdir -p "$profile/Documents" "$profile/data/VELTRA" "$profile/config"
  run_once "$build" "$profile" EN settle >/dev/null
  local ini="$profile/data/VELTRA/Trelvik.ini"
  [[ -f "$ini" ]] || { echo "the first start wrote no $ini" >&2; return 1; }
  sed -i -e 's/^TipOfDay=.*/TipOfDay=0/' -e 's/^ShowSplash=.*/ShowSplash=0/' -e 's/^CheckUpdate=.*/CheckUpdate=0/' "$ini"
}

if [[ "${1:-}" == --prepare ]]; then
  prepare_profile "${2:?BUILD}" "${3:?PROFILE}"
  exit 0
fi
if [[ "${1:-}" == --once ]]; then
  run_once "${2:?BUILD}" "${3:?PROFILE}" "${4:?EN or DE}" >/dev/null
  exit 0
fi

build="${1:-$source_dir/build/release}"
runs="${2:-7}"
[[ -x "$build/src/app/trelvik" ]] || { echo "no program at $build/src/app/trelvik: build it first" >&2; exit 1; }
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
prepare_profile "$build" "$profile"

declare -A cpu=([EN]="" [DE]="")
for i in $(seq "$runs"); do
  for code in EN DE; do
    read -r user sys < <(run_once "$build" "$profile" "$code")
    total=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.3f", u + s }')
    cpu[$code]+="$total "
    echo "run $i $code: user $user s, system $sys s, CPU $total s"
  done
done
median() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
en=$(median "${cpu[EN]}")
de=$(median "${cpu[DE]}")
echo "median CPU over $runs runs: English $en s, German $de s, German - English $(awk -v a="$de" -v b="$en" 'BEGIN { printf "%.0f", (a - b) * 1000 }') ms"
