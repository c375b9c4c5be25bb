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
  if [[ -n "${wm_pid:-}" ]]; then kill "$wm_pid" 2>/dev/null || true; fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$num ]] && break; sleep 0.1; done
export DISPLAY=":$num"
unset QT_QPA_PLATFORM
# A window manager, so that windows stack, get frames and take the focus as on a desktop.
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
sleep 1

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
# A second after the start (once no question is open) the tip of the day comes up: closed with "Close".
if $xwin wait "Tip of the Day" 5; then
  import -window root "$shots/trelvik-tip-of-the-day.png"
  echo "Tip of the day: $shots/trelvik-tip-of-the-day.png"
  $xwin key Return
  sleep 1
fi
import -window root "$shots/trelvik.png"
echo "Screenshot of the main window: $shots/trelvik.png"
# Check every lap of the reference driver ("All"), then open graph windows through their commands ("Temp 1",
# "Speed/RPM", "Speed" on the Home tab; the positions are those of the window as the window manager places it at
# its default size, so they move when the Home tab changes). Each new window opens where it can be seen.
for pos in "196 380" "320 291" "331 268" "207 268"; do
  $xwin click $pos
  sleep 1
done
sleep 1
import -window root "$shots/trelvik-graphs.png"
echo "Screenshot with graph windows: $shots/trelvik-graphs.png"
# Three more channels, one screenshot each: "Gear", "Lambda" and the front left tyre ("Tire Temp", then "FL").
for item in "gear:795 291" "lambda:804 268" "tyre-fl:558 268 580 315"; do
  name=${item%%:*}
  read -ra clicks <<<"${item#*:}"
  for ((i = 0; i < ${#clicks[@]}; i += 2)); do
    $xwin click "${clicks[i]}" "${clicks[i + 1]}"
    sleep 1
  done
  sleep 1
  import -window root "$shots/trelvik-$name.png"
  echo "Screenshot with the $name graph: $shots/trelvik-$name.png"
done
# The three lap-time tables, one at a time over the graphs: "Timing" on the Home tab, then "Lap Data" and
# "Split Data" from the Table group's overflow menu; a second click on a command closes its table. Choosing
# the compare driver's last lap in its list scrolls that driver's split times to it; three clicks on the
# grid's scroll arrow bring up the summary rows below it.
for item in "split-times:1071 75 268 402 1268 722 1268 722 1268 722:1071 75" "lap-data:1109 75 1155 96:1109 75 1155 96" "split-data:1109 75 1158 118:"; do
  IFS=: read -r name open close <<<"$item"
  read -ra clicks <<<"$open"
  for ((i = 0; i < ${#clicks[@]}; i += 2)); do $xwin click "${clicks[i]}" "${clicks[i + 1]}"; sleep 1; done
  sleep 1
  import -window root "$shots/trelvik-table-$name.png"
  echo "Screenshot with the $name table: $shots/trelvik-table-$name.png"
  read -ra clicks <<<"$close"
  for ((i = 0; i < ${#clicks[@]}; i += 2)); do $xwin click "${clicks[i]}" "${clicks[i + 1]}"; sleep 1; done
done
# "About" (Help tab) counts down on a splash over the main window; then "Options" from the application menu.
$xwin click 333 45
sleep 1
$xwin click 123 75
sleep 1.5
import -window root "$shots/trelvik-about-splash.png"
echo "Screenshot of the About splash: $shots/trelvik-about-splash.png"
sleep 3
$xwin click 28 16
sleep 1
$xwin click 52 83
sleep 1
import -window root "$shots/trelvik-options.png"
echo "Screenshot of the options: $shots/trelvik-options.png"
$xwin key Escape
# The track windows on the Window tab: the track selection with the shipped example track ("Track Select"
# from the "Track Setup" group's overflow, then its "Select" button), the track map with the position dot of a
# click in the tyre graph's chart, and the track manager with a track built from slot 1's lap ("Use Driver 1").
$xwin click 175 45
sleep 1
$xwin click 1265 75
sleep 1
$xwin click 1322 96
sleep 2
import -window root "$shots/trelvik-track-select.png"
echo "Screenshot of the track selection: $shots/trelvik-track-select.png"
$xwin key Return
sleep 2
$xwin click 1151 75
sleep 2
$xwin click 691 346
sleep 1
import -window root "$shots/trelvik-track-map.png"
echo "Screenshot of the track map: $shots/trelvik-track-map.png"
$xwin click 217 75
sleep 2
$xwin click 491 260
sleep 2
import -window root "$shots/trelvik-track-manager.png"
echo "Screenshot of the track manager: $shots/trelvik-track-manager.png"
$xwin key Escape
sleep 1
echo "Stopping the program."
