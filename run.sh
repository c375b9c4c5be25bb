#!/usr/bin/env bash
# Builds a release build and starts the program from the build tree with the install data staged there
# (build/release/share/trelvik, the same files "make install" puts in <prefix>/share/trelvik).
# With no display (neither DISPLAY nor WAYLAND_DISPLAY set) the program runs on a virtual screen (Xvfb) with a
# fresh scratch profile: a screenshot of the screen is saved once the main window is up, and the program is stopped.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRELVIK_TESTS=OFF -DTRELVIK_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target trelvik
exe="$PWD/$build/src/app/trelvik"
if [[ $# -eq 0 ]]; then
  # No files named: the shipped example session, driver A as reference and driver B to compare.
  set -- "$PWD/examples/DriverA.lap" "$PWD/examples/DriverB.lap"
  echo "Opening the example session: examples/DriverA.lap (reference) and examples/DriverB.lap (compare)."
fi

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$exe" "$@"
fi

# No display: a virtual screen on the first free display number.
shots="$PWD/build/screenshots"
profile="$PWD/build/run-profile"
mkdir -p "$shots"
rm -rf "$profile"
mkdir -p "$profile/Documents" "$profile/data" "$profile/config"
num=90
while [[ -e /tmp/.X11-unix/X$num || -e /tmp/.X$num-lock ]]; do num=$((num + 1)); done
Xvfb ":$num" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=""
cleanup() {
  if [[ -n "$app_pid" ]]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$num ]] && break; sleep 0.1; done
export DISPLAY=":$num"
unset QT_QPA_PLATFORM

HOME="$profile" XDG_DATA_HOME="$profile/data" \
  XDG_CONFIG_HOME="$profile/config" "$exe" "$@" >"$shots/trelvik.log" 2>&1 &
app_pid=$!

xwin=./scripts/x11-window.py
if ! $xwin wait "VELTRA Trelvik" 30; then
  echo "The main window did not appear within 30 seconds; see $shots/trelvik.log" >&2
  exit 1
fi
sleep 2
# The scratch profile makes this a first start: the "New install..." message is answered with its OK button.
if $xwin has "New install..."; then
  import -window root "$shots/trelvik-first-start.png"
  echo "First start message: $shots/trelvik-first-start.png"
  $xwin key Return
  sleep 2
fi
import -window root "$shots/trelvik.png"
echo "Screenshot of the main window: $shots/trelvik.png"
# Check every lap of the reference driver ("All"), then open three graph windows through their commands
# ("Temp 1", "Speed/RPM", "Speed" on the Home tab; the positions are those of the window's default
# size at the top left of the screen, so they move when the Home tab changes).
for pos in "36 167" "864 75" "790 75" "629 75"; do
  $xwin click $pos
  sleep 1
done
sleep 1
import -window root "$shots/trelvik-graphs.png"
echo "Screenshot with graph windows: $shots/trelvik-graphs.png"
# Three channels from the Graph group's overflow menu (its ">>" button, then the item), one screenshot
# each: "Gear", "Lambda" and the front left tyre ("Tire Temp", then "FL").
for item in "gear:1036 294" "lambda:1045 272" "tyre-fl:1050 140 1212 162"; do
  name=${item%%:*}
  read -ra clicks <<<"${item#*:}"
  $xwin click 1000 75
  sleep 1
  for ((i = 0; i < ${#clicks[@]}; i += 2)); do
    $xwin click "${clicks[i]}" "${clicks[i + 1]}"
    sleep 1
  done
  sleep 1
  import -window root "$shots/trelvik-$name.png"
  echo "Screenshot with the $name graph: $shots/trelvik-$name.png"
done
# The reference driver's kart setup sheet: its name in the driver bar selects slot 1, then "Setup" on the
# Window tab; the sheet's "Laptimer" page shows what the timer recorded. Escape closes the sheet. Then the
# driver manager from the overflow button of the Window tab's "Setup" group.
$xwin click 820 847
sleep 1
$xwin click 175 45
sleep 1
$xwin click 409 75
sleep 2
import -window root "$shots/trelvik-setup.png"
echo "Screenshot of the reference driver's setup sheet: $shots/trelvik-setup.png"
$xwin click 617 82
sleep 1
import -window root "$shots/trelvik-setup-laptimer.png"
echo "Screenshot of its lap-timer page: $shots/trelvik-setup-laptimer.png"
$xwin key Escape
sleep 1
$xwin click 533 75
sleep 1
$xwin click 600 96
sleep 2
import -window root "$shots/trelvik-drivers.png"
echo "Screenshot of the driver manager: $shots/trelvik-drivers.png"
echo "Stopping the program."
