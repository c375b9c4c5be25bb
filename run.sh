#!/usr/bin/env bash
# Builds a release build and starts the program from the build tree with the install data staged there
# (build/release/share/trelvik, the same files "make install" puts in <prefix>/share/trelvik).
# With no display (neither DISPLAY nor WAYLAND_DISPLAY set) the program runs on a virtual screen (Xvfb) with a
# fresh scratch profile: a screenshot of the screen is saved once the main window is up, and the program is stopped.
# TRELVIK_XVFB_DISPLAY picks the virtual screen's number (default: the first free one from 90).
# With TRELVIK_DEMO_LAPTIMER naming a lap file, the program talks to a demonstration timer serving that lap file set
# instead of a USB timer ("Laptimer" downloads it); the headless run ends with such a download.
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

# No display: a virtual screen on the first free display number, and a small browser with xdg-open for the help pages.
./scripts/install-deps.sh scripts/debian-packages-run.txt
shots="$PWD/build/screenshots"
profile="$PWD/build/run-profile"
mkdir -p "$shots"
rm -rf "$profile"
mkdir -p "$profile/Documents" "$profile/data" "$profile/config"
num=${TRELVIK_XVFB_DISPLAY:-90} # the first display number tried
while [[ -e /tmp/.X11-unix/X$num || -e /tmp/.X$num-lock ]]; do num=$((num + 1)); done
Xvfb ":$num" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=""
cleanup() {
  if [[ -n "$app_pid" ]]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  if [[ -n "${wm_pid:-}" ]]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [[ -n "${web_pid:-}" ]]; then kill "$web_pid" 2>/dev/null || true; fi
  browser_off
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}
browser_off() { # ends the plug-in server the walk's browser leaves running for the scratch profile
  if [[ -x /usr/libexec/dillo/dpidc && -d "$profile/.dillo" ]]; then
    HOME="$profile" /usr/libexec/dillo/dpidc stop >/dev/null 2>&1 || true
  fi
}
trap cleanup EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$num ]] && break; sleep 0.1; done
export DISPLAY=":$num"
unset QT_QPA_PLATFORM
# A window manager, so that windows stack, get frames and take the focus as on a desktop.
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
sleep 1

# The program is driven through its scripted control (scripts/trelvik-remote.py): commands by name, windows and
# controls found by name, so that the script does not depend on where the window manager or the command bar
# put things. Clicks inside windows (a lap list, a chart) are made at places within the control found.
sock="$profile/remote.sock"
# A local update server (127.0.0.1, a free port) with an update description that offers a newer version.
web="$profile/web/userfiles/update2"
mkdir -p "$web/Help" "$web/Examples"
printf '[update]\nnewversion=99.0.0.0\n[files]\nFile1=Help/index.html\nFile2=Examples/DriverA.lap\n' >"$web/Trelvik.INF"
printf '<html><body>Trelvik help</body></html>\n' >"$web/Help/index.html"
cp examples/DriverA.lap "$web/Examples/"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$profile/web" >"$shots/web.log" 2>&1 &
web_pid=$!
for _ in $(seq 50); do grep -q "port [0-9]" "$shots/web.log" && break; sleep 0.1; done
web_port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$shots/web.log" | head -1)
HOME="$profile" XDG_DATA_HOME="$profile/data" XDG_CONFIG_HOME="$profile/config" TRELVIK_REMOTE="$sock" \
  TRELVIK_UPDATE_SERVER="http://127.0.0.1:$web_port" "$exe" "$@" >"$shots/trelvik.log" 2>&1 &
app_pid=$!

xwin=./scripts/x11-window.py
remote() { ./scripts/trelvik-remote.py "$sock" "$@"; }
shot() { # NAME [SECONDS]: a screenshot of the whole screen after a pause
  sleep "${2:-1}"
  import -window root "$shots/trelvik-$1.png"
  echo "Screenshot: $shots/trelvik-$1.png"
}
map_off() { # the stay-on-top track map closed through its command, when it is shown
  if remote rect TrackMapForm 2>/dev/null | grep -qv '^error'; then remote command TrackToolBtn >/dev/null; fi
}
click_in() { # NAME PERCENT-X PERCENT-Y [rightclick]: a click at that place inside the shown control or window
  local x y w h
  read -r x y w h < <(remote rect "$1") || { echo "Not shown: $1" >&2; return 1; }
  [[ $x =~ ^-?[0-9]+$ ]] || { echo "Not shown: $1 ($x $y $w $h)" >&2; return 1; }
  $xwin "${4:-click}" $((x + w * $2 / 100)) $((y + h * $3 / 100))
}
drag_in() { # NAME PERCENT-X1 PERCENT-Y1 PERCENT-X2 PERCENT-Y2: a drag with the left button inside the shown control
  local place x y w h
  place=$(remote rect "$1") || { echo "Not shown: $1" >&2; return 1; }
  read -r x y w h <<<"$place"
  $xwin drag $((x + w * $2 / 100)) $((y + h * $3 / 100)) $((x + w * $4 / 100)) $((y + h * $5 / 100))
}
point_in() { # NAME PERCENT-X PERCENT-Y: the mouse moved to that place inside the shown control, without a click
  local place x y w h
  place=$(remote rect "$1") || { echo "Not shown: $1" >&2; return 1; }
  read -r x y w h <<<"$place"
  $xwin move $((x + w * $2 / 100)) $((y + h * $3 / 100))
}
click_at() { # NAME X Y [rightclick]: a click at pixel X, Y inside the shown control (a grid's cell)
  local x y w h
  read -r x y w h < <(remote rect "$1") || { echo "Not shown: $1" >&2; return 1; }
  $xwin "${4:-click}" $((x + $2)) $((y + $3))
}
drop_group() { # CONTROL GROUP: where the window is too narrow for the group, its collapsed button is dropped down
  remote rect "$1" >/dev/null 2>&1 || { click_in "$2GroupButton" 50 50; sleep 1; }
}
close_modal() { # presses Escape while a modal window is in front
  for _ in 1 2 3; do
    [[ "$(remote modal)" == none ]] && return 0
    $xwin key Escape
    sleep 1
  done
}

if ! $xwin wait "VELTRA Trelvik" 30; then
  echo "The main window did not appear within 30 seconds; see $shots/trelvik.log" >&2
  exit 1
fi
sleep 2
# The scratch profile makes this a first start: the "New install..." message is answered with its OK button.
if $xwin has "New install..."; then
  shot first-start 0
  $xwin key Return
  sleep 2
fi
# A second after the start (once no question is open) the tip of the day comes up: closed with "Close".
if $xwin wait "Tip of the Day" 5; then
  shot tip-of-the-day 0
  $xwin key Return
  sleep 1
fi
shot main 0
cp "$shots/trelvik-main.png" "$shots/trelvik.png"

# Help as a user gets it: F1 opens the topic of the control under the mouse in the desktop's browser (the program
# hands the installed page to xdg-open, which starts the walk's browser, offline). F1 over the empty child-window
# area opens the manual's start page, over the "Open Reference" command the page of lap files. A click into the empty
# child-window area first gives the main window the keyboard back. Each browser window is shot, then closed through
# its close box.
help_page() { # NAME CONTROL PAGE-TITLE
  click_in ChildArea 50 80 || return 0
  point_in "$2" 50 50 || return 0
  sleep 0.5
  $xwin key F1
  if $xwin wait "$3" 20; then
    $xwin resize "$3" 1100 850 || true
    shot "$1" 2
    $xwin close "$3" || true
    sleep 1
  else
    echo "No browser window showed the help page \"$3\" (see $shots/trelvik.log)" >&2
  fi
}
help_page help-start ChildArea "Trelvik V2 Help"
help_page help-files OpenRefBarBtnButton "Lap files and driver slots - Trelvik V2 Help"
browser_off

# A lap caption on the status bar rolls the laps panel out of its tab; with one lap chosen the lap navigation
# shows on the status bar and in the ribbon. Every lap of the reference driver ("All"), the panel rolled in
# again with its caption button, then graph windows through their commands.
click_in Driver1LapBarBtn 50 50
shot laps-panel
click_in Driver1AllBtn 50 50
click_in LapsPanelCaptionBtn 50 50
for command in Temp1ToolBtn SpeedRPMToolBtn SpeedToolBtn; do
  remote command $command >/dev/null
  sleep 1
done
shot graphs

# Windows on the desktop, checked where only a window manager shows them (offscreen has none); a failed check is
# reported and makes the walk fail at its end. The status bar with a command's hint showing: the panels stay in view
# (the lap buttons under the mouse stay clickable), the hint in the message's place. A cascade of the three graph
# windows: each keeps a readable size rather than its title bar. A disabled command beside enabled ones: its caption
# greyed.
desk_failures=0
desk_fail() { echo "Walk check failed: $*" >&2; desk_failures=$((desk_failures + 1)); }
shot_of() { # NAME CONTROL: a screenshot of the shown control alone
  local x y w h
  read -r x y w h < <(remote rect "$2") || return 0
  [[ $x =~ ^-?[0-9]+$ ]] || return 0
  sleep 1
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shots/trelvik-$1.png"
  echo "Screenshot: $shots/trelvik-$1.png"
}
hint_at=NextBarBtnControl
remote rect "$hint_at" >/dev/null 2>&1 || hint_at=Driver1LapBarBtn
point_in "$hint_at" 50 50
sleep 2
shot_of status-hint StatusBar
for panel in BarManagerBar13 BarManagerBar22 "$hint_at"; do
  remote rect "$panel" >/dev/null 2>&1 || desk_fail "the status bar's $panel is hidden while a hint shows"
done
click_in ChildArea 50 80
remote tab Window >/dev/null
remote command WindowCascade1 >/dev/null
shot cascade-graphs 1
for title in "Speed Graph" "Speed vs RPM Graph"; do
  read -r _ _ w h < <(remote rect "$title") || true
  if [[ ! ${w:-0} =~ ^[0-9]+$ ]] || ((${w:-0} < 300 || ${h:-0} < 150)); then
    desk_fail "cascaded, \"$title\" is ${w:-?}x${h:-?}, not a readable size"
  fi
done
remote command WindowTileVertical1 >/dev/null
# No report is chosen yet: in the Report group "Print", "Preview", "Edit" and "Delete" stand disabled beside the
# enabled "New" (the group dropped down where the window is too narrow to show it expanded).
remote tab Home >/dev/null
if remote rect ReportCombo >/dev/null 2>&1; then
  shot_of disabled-command Report
else
  click_in ReportGroupButton 50 50
  sleep 1
  shot_of disabled-command Report
  $xwin key Escape
  sleep 0.5
fi
for item in gear:GearToolBtn lambda:LambdaToolBtn tyre-fl:FLToolBtn; do
  remote command "${item#*:}" >/dev/null
  shot "${item%%:*}" 2
done
# The graph windows' pop-up menu (a right click in the speed graph), then the six windows tiled side by side.
click_in "Speed Graph" 50 50 rightclick
shot graph-popup
$xwin key Escape
remote tab Window >/dev/null
remote command WindowTileVertical1 >/dev/null
shot tiled
# The colour schemes with the graphs open: "Black", then "Silver", then back to "Blue".
remote tab Appearance >/dev/null
remote command BlackToolBtn >/dev/null
shot scheme-black 2
remote command SilverToolBtn >/dev/null
shot scheme-silver 2
remote command BlueToolBtn >/dev/null
remote tab Home >/dev/null

# The command bar keeps one height on every tab, so that the tiled graph windows stay where they are when the tab
# changes: the main window 1000 and 1600 pixels wide, on the Home and the Window tab. At 1000 pixels the groups of
# Home that would cost the most commands are collapsed into buttons; the first of those found is dropped down.
read -r _ _ main_w main_h < <(remote rect MainForm)
for width in 1000 1600; do
  $xwin resize "VELTRA Trelvik" "$width" 750
  sleep 1
  remote command WindowTileVertical1 >/dev/null
  for tab in Home Window; do
    remote tab $tab >/dev/null
    shot "ribbon-$width-${tab,,}"
  done
done
$xwin resize "VELTRA Trelvik" 1000 750
remote tab Home >/dev/null
sleep 1
for group in Graph Table Chart Layout; do
  if remote rect "${group}GroupButton" >/dev/null 2>&1; then
    click_in "${group}GroupButton" 50 50
    shot ribbon-dropdown
    $xwin key Escape
    break
  fi
done
# The status bar at 760 pixels: its panels give way, the driver bar last (the drivers' names cut with "…"), so that
# the whole driver bar, the close control at its right end included, stays in the window.
$xwin resize "VELTRA Trelvik" 760 750
sleep 1
shot driver-bar-760
$xwin resize "VELTRA Trelvik" "$main_w" "$main_h"
sleep 1
remote command WindowTileVertical1 >/dev/null

# The three lap-time tables, one at a time: a second press of a command closes its table. With the split times
# open, a choice of the compare driver's last lap scrolls its grid to that lap.
remote command TimingToolBtn >/dev/null
sleep 1
click_in Driver2LapBarBtn 50 50
click_in HTMLCheckList2 50 96
shot table-split-times
click_in LapsPanelCaptionBtn 50 50
remote command TimingToolBtn >/dev/null
for item in lap-data:LapTableToolBtn split-data:SplitTableToolBtn; do
  remote command "${item#*:}" >/dev/null
  shot "table-${item%%:*}" 2
  remote command "${item#*:}" >/dev/null
done

# The statistics charts of the reference driver, one at a time (a second press closes each): timing and min/max
# over its laps, then the distribution of one lap chosen in its list.
click_in Driver1NameBarBtn 50 50
for item in timing:SplitTimeChartToolBtn min-max:MinMaxChartToolBtn; do
  remote command "${item#*:}" >/dev/null
  shot "chart-${item%%:*}" 2
  remote command "${item#*:}" >/dev/null
done
click_in Driver1LapBarBtn 50 50
click_in HTMLCheckList1 50 22
click_in LapsPanelCaptionBtn 50 50
remote command DistiChartToolBtn >/dev/null
shot chart-distribution 2
remote command DistiChartToolBtn >/dev/null

# The data information window at a cursor in the speed graph, then the magnifier around it; the graph options of
# the speed/RPM window (its X-Y page). The data information window opens at the screen's right edge: for these two
# shots the main window takes the screen's width, so that the pictures show both windows together rather than the
# main window and the data window apart across an empty screen.
$xwin resize "VELTRA Trelvik" 1590 "$main_h"
sleep 1
remote command WindowTileVertical1 >/dev/null
remote command InfoToolBtn >/dev/null
click_in "Speed Graph" 50 2
click_in "Speed Graph" 40 55
shot data-info 2
remote command MagnifyToolBtn >/dev/null
click_in "Speed Graph" 55 55
shot magnifier 2
remote command MagnifyToolBtn >/dev/null
remote command InfoToolBtn >/dev/null
$xwin resize "VELTRA Trelvik" "$main_w" "$main_h"
sleep 1
remote command WindowTileVertical1 >/dev/null
click_in "Speed vs RPM Graph" 50 50
remote command GraphBarCaptionButtons0 >/dev/null
shot graph-options 2
close_modal

# The track windows: the track selection with the shipped example track (chosen with its "Select" button,
# Return), the track map with the position dot of a click in the speed graph, and the track manager with a
# track built from slot 1's lap ("Use Driver 1").
remote tab Window >/dev/null
remote command TrackSetupCaptionBtn >/dev/null
shot track-select 2
$xwin key Return
sleep 2
remote command TrackToolBtn >/dev/null
sleep 2
click_in "Speed Graph" 45 55
shot track-map
remote command dxBarLargeButton8 >/dev/null
sleep 2
remote command UseDriver1Btn >/dev/null
shot track-manager 2
shot_of track-manager-bar TrackManagerForm
close_modal

# The reference driver's kart setup sheet (its "Race" page, then the lap timer's page) and the driver manager.
click_in Driver1NameBarBtn 50 50
remote command SetupToolBtn >/dev/null
shot setup 2
remote page AdvOfficePager1 6 >/dev/null && shot setup-laptimer
close_modal
remote command DriverManagerToolBtn >/dev/null
shot drivers 2
close_modal

# Reports: the report list opened and its first entry, the session report, chosen; its preview with the open graph
# windows drawn into it, then the report designer on the same template. The track map stays on top of every
# window, so it is closed first and the report shows the template's own map picture.
map_off
remote command RPMToolBtn >/dev/null
remote tab Home >/dev/null
# Where the window is too narrow for it, the Report group is collapsed into its button: dropped down first.
drop_group ReportCombo Report
click_in ReportCombo 50 50
shot report-list 1
$xwin key Home
$xwin key Return
sleep 1
remote command PreviewBarBtn >/dev/null
shot report-preview 3
$xwin onscreen "Preview" || desk_fail "the report preview opens partly off the screen"
close_modal
remote command EditReportBarBtn >/dev/null
shot report-designer 3
close_modal
# The multi-channel graph panel ("Multi") over the child windows: one lap of each driver chosen in the laps panel,
# "Engine RPM" and "Speed" checked in its grid (rows of 19 pixels under a 19-pixel caption row), the snap cursor
# placed by a short drag in its chart (both drivers' values in the grid, the read-outs on the status bar), then the
# chart's pop-up menu; "Multi" again brings the graph windows back.
map_off # the track map steps aside
remote tab Home >/dev/null
click_in Driver1LapBarBtn 50 50
click_in HTMLCheckList1 50 30
click_in HTMLCheckList2 50 30
click_in LapsPanelCaptionBtn 50 50
remote command MultiGraphSpeedBtn >/dev/null
sleep 1
click_at MultiChannelsGrid 10 30
click_at MultiChannelsGrid 10 49
click_at MultiChannelsGrid 60 49
shot multi-graph
# A press only marks the nearest point; a drag moves the cursor there and fills the grid's values.
drag_in MultiChart 43 50 45 50
shot multi-graph-cursor
click_in MultiChart 60 40 rightclick
shot multi-graph-popup
$xwin key Escape
remote command MultiGraphSpeedBtn >/dev/null

# "About" counts down on a splash over the main window; then "Options" from the application menu.
remote command AboutToolBtn >/dev/null
shot about-splash 1.5
sleep 3
remote command OptionsBtn >/dev/null
shot options 2
close_modal
# "Check for Update" against the local update server: the wizard offers the new version and its files.
remote tab Help >/dev/null
remote command CheckUpdateToolBtn >/dev/null
shot update-wizard 2
close_modal

# The two drivers' setups side by side ("Setup Compare"), then the driver comparison ("Compare") with the notice
# that the comparison itself is not built, and the window with both drivers' lap lists behind it.
remote tab Window >/dev/null
remote command SetupCompareToolBtn >/dev/null
shot setup-compare 2
remote command SetupCompareToolBtn >/dev/null
remote tab Home >/dev/null
remote command CompareDriversToolBtn >/dev/null
shot compare-notice 2
close_modal
shot compare-drivers 1
remote command CompareDriversToolBtn >/dev/null
# Screen layouts. The picker loads "default" (made on the first start, it closes every window); three graph windows
# and the track map are opened and saved through the save dialog as "race" with the screen's picture; the picker then
# shows both layouts. The program ends through "Exit" and starts again with the same profile: "race" comes back.
remote command LoadLayoutToolBtn >/dev/null
sleep 2
$xwin onscreen "Load Layout" || desk_fail "the layout picker's first opening runs off the screen"
click_in FocusPanel1 50 50
$xwin key Return
sleep 2
for command in RPMToolBtn SpeedToolBtn GearToolBtn TrackToolBtn; do
  remote command $command >/dev/null
  sleep 1
done
remote tab Appearance >/dev/null
remote command SaveLayoutToolBtn >/dev/null
sleep 2
click_in NameEdit 95 50
for _ in 1 2 3 4 5 6 7; do $xwin key BackSpace; done
for k in r a c e; do $xwin key $k; done
click_in DescriptionMemo 50 20
for k in t h r e e space g r a p h s; do $xwin key $k; done
click_in ScreenShotScreen 10 50
shot save-layout 1
$xwin key Return
sleep 2
remote command LoadLayoutToolBtn >/dev/null
shot load-layout 2
close_modal
# A layout saved maximised, loaded while the main window is maximised: the window stays maximised and its contents
# fill the frame's client area; restored, it takes the layout's place. Then "race" again, and the main window's frame
# must stand at the same place after the restart below (a normal window must not creep up by its title bar).
load_layout_named() { # NAME: typed into the layout box
  remote tab Home >/dev/null
  drop_group LayoutCombo Layout
  click_in LayoutCombo 40 50
  $xwin key End
  for _ in 1 2 3 4 5 6 7 8 9 10; do $xwin key BackSpace; done
  for k in $(echo "$1" | grep -o .); do $xwin key "$k"; done
  $xwin key Return
  sleep 3
}
layouts_dir="$profile/Documents/VELTRA/Layouts"
printf '[Layout]\r\nName=maxed\r\nVersion=1.0\r\n[SETUP]\r\nMainLeft=120\r\nMainTop=90\r\nMainWidth=1000\r\nMainHeight=700\r\nMainState=2\r\nCh2Enable=1\r\n' \
  >"$layouts_dir/maxed.lay"
$xwin maximize "VELTRA Trelvik"
sleep 2
load_layout_named maxed
shot layout-maximised 1
read -r _ _ cw ch _ _ _ _ < <($xwin geometry "VELTRA Trelvik")
read -r _ _ qw qh < <(remote rect MainForm)
[[ "$cw $ch" == "$qw $qh" ]] || desk_fail "after the maximised layout the contents are ${qw}x${qh} in a ${cw}x${ch} frame"
((cw > 1400)) || desk_fail "the maximised layout left the main window ${cw}x${ch}, not maximised"
$xwin maximize "VELTRA Trelvik" off
sleep 2
read -r _ _ cw ch fx fy _ _ < <($xwin geometry "VELTRA Trelvik")
# The frame's corner as the window manager reports it may stand outside its one-pixel border.
((fx >= 118 && fx <= 120 && fy >= 88 && fy <= 90)) && [[ "$cw $ch" == "1000 700" ]] \
  || desk_fail "restored, the main window's frame is ${cw}x${ch} at ($fx,$fy), not the layout's 1000x700 at (120,90)"
load_layout_named race
read -r _ _ _ _ before_x before_y _ _ < <($xwin geometry "VELTRA Trelvik")
remote command ExitBarBtn >/dev/null
wait "$app_pid" 2>/dev/null || true
HOME="$profile" XDG_DATA_HOME="$profile/data" XDG_CONFIG_HOME="$profile/config" TRELVIK_REMOTE="$sock" \
  "$exe" "$@" >>"$shots/trelvik.log" 2>&1 &
app_pid=$!
if $xwin wait "VELTRA Trelvik" 30; then
  if $xwin wait "Tip of the Day" 5; then
    $xwin key Return
  fi
  shot layout-restored 2
  read -r _ _ _ _ after_x after_y _ _ < <($xwin geometry "VELTRA Trelvik")
  [[ "$after_x $after_y" == "$before_x $before_y" ]] \
    || desk_fail "the main window's frame moved from ($before_x,$before_y) to ($after_x,$after_y) over a restart"
  # Damaged files are refused with their names and reasons and change nothing: a setup template of random bytes
  # loaded into the reference driver's sheet ("Load Template", its name typed into the open dialog), then a layout
  # of random bytes typed into the layout box, and the picker listing it greyed with its reason.
  docs="$profile/Documents/VELTRA"
  mkdir -p "$docs/Setup" "$docs/Layouts"
  head -c 5000 /dev/urandom >"$docs/Setup/broken.set"
  head -c 5000 /dev/urandom >"$docs/Layouts/broken.lay"
  click_in Driver1NameBarBtn 50 50
  remote command SetupToolBtn >/dev/null
  sleep 2
  click_in LoadBtn 50 50
  if $xwin wait "Open Setup file" 10; then
    sleep 1
    for k in b r o k e n period s e t; do $xwin key $k; done
    $xwin key Return
    shot damaged-template 2
    $xwin key Return
    sleep 1
  fi
  close_modal
  remote tab Home >/dev/null
  drop_group LayoutCombo Layout
  click_in LayoutCombo 40 50
  $xwin key End
  for _ in 1 2 3 4 5 6 7 8 9 10; do $xwin key BackSpace; done
  for k in b r o k e n; do $xwin key $k; done
  $xwin key Return
  shot damaged-layout 2
  $xwin key Return
  sleep 1
  remote command LoadLayoutToolBtn >/dev/null
  sleep 2
  click_in FocusPanel1 50 50
  shot damaged-layout-picker 1
  close_modal
fi
# A download from the demonstration timer: the program started again on a fresh profile, without lap files, with
# TRELVIK_DEMO_LAPTIMER naming the example set of driver B. "Laptimer" once the poll has found the timer, the
# transfer window during the transfer, "Store in Lapfile" under the proposed name, the laps opened.
echo "Starting again with the demonstration timer (TRELVIK_DEMO_LAPTIMER)."
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
rm -rf "$profile"
mkdir -p "$profile/Documents" "$profile/data" "$profile/config"
HOME="$profile" XDG_DATA_HOME="$profile/data" XDG_CONFIG_HOME="$profile/config" TRELVIK_REMOTE="$sock" \
  TRELVIK_DEMO_LAPTIMER="$PWD/examples/DriverB.lap" "$exe" >"$shots/trelvik-demo.log" 2>&1 &
app_pid=$!
$xwin wait "VELTRA Trelvik" 30
sleep 2
if $xwin has "New install..."; then $xwin key Return; sleep 1; fi
if $xwin wait "Tip of the Day" 5; then $xwin key Return; sleep 1; fi
sleep 2 # the poll finds the timer and enables "Laptimer"
remote tab Laptimer >/dev/null
remote command LaptimerBarBtn >/dev/null
shot download-transfer 1.5
if $xwin wait "Save Lap Data" 30; then
  shot download-save-lap 1
  click_in SaveLapfileBtn 50 50
  $xwin wait "Save Lap file as" 10 && sleep 1 && $xwin key Return
  sleep 3
  # The downloaded laps: the laps panel rolled out with every lap checked, and the speed graph.
  click_in Driver1LapBarBtn 50 50
  click_in Driver1AllBtn 50 50
  remote command SpeedToolBtn >/dev/null
  shot download-opened 2
  click_in LapsPanelCaptionBtn 50 50
fi

# The split point wizard on the downloaded laps: its five pages, the timer's split points read with "Find
# Laptimer" on the Save page.
remote command SplitWizardToolBtn >/dev/null
shot wizard-welcome 2
remote page AdvOfficePager1 1 >/dev/null && shot wizard-select-lap
remote page AdvOfficePager1 2 >/dev/null && shot wizard-set-points
remote page AdvOfficePager1 3 >/dev/null
click_in FindLaptimerBtn 50 50
shot wizard-save 2
remote page AdvOfficePager1 4 >/dev/null && shot wizard-update
close_modal

# German: the program started once more on a fresh profile whose "Sprog.ini" chose German before the start, with
# driver A's laps: the main window, the options dialog and the setup sheet in German.
echo "Starting again in German (Sprog.ini: Valg=DE)."
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
rm -rf "$profile"
mkdir -p "$profile/Documents" "$profile/data/VELTRA" "$profile/config"
printf '[Sprog]\nValg=DE\n' >"$profile/data/VELTRA/Sprog.ini"
HOME="$profile" XDG_DATA_HOME="$profile/data" XDG_CONFIG_HOME="$profile/config" TRELVIK_REMOTE="$sock" \
  "$exe" "$PWD/examples/DriverA.lap" >"$shots/trelvik-german.log" 2>&1 &
app_pid=$!
if $xwin wait "VELTRA Trelvik" 30; then
  sleep 2
  # The first start's "New install..." message, in German.
  if $xwin has "Neuinstallation..."; then
    shot german-first-start 0
    $xwin key Return
    sleep 2
  fi
  if $xwin wait "Tipp des Tages" 5; then
    shot german-tip 0
    $xwin key Return
    sleep 1
  fi
  shot german-main 1
  remote command OptionsBtn >/dev/null
  shot german-options 2
  close_modal
  remote command SetupToolBtn >/dev/null
  shot german-setup 2
  close_modal
fi

# Danish and Italian, each on a fresh profile whose "Sprog.ini" chose it before the start, with driver A's laps: the
# main window, the lap lists, the track selection with a damaged track, the setup sheet and the preview of the
# session report.
run_in_language() { # CODE NAME FIRST-START-CAPTION TIP-CAPTION
  echo "Starting again in $2 (Sprog.ini: Valg=$1)."
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  rm -rf "$profile"
  mkdir -p "$profile/Documents" "$profile/data/VELTRA" "$profile/config"
  printf '[Sprog]\nValg=%s\n' "$1" >"$profile/data/VELTRA/Sprog.ini"
  HOME="$profile" XDG_DATA_HOME="$profile/data" XDG_CONFIG_HOME="$profile/config" TRELVIK_REMOTE="$sock" \
    "$exe" "$PWD/examples/DriverA.lap" "$PWD/examples/DriverB.lap" >"$shots/trelvik-$2.log" 2>&1 &
  app_pid=$!
  $xwin wait "VELTRA Trelvik" 30 || return 0
  sleep 2
  if $xwin has "$3"; then $xwin key Return; sleep 2; fi
  if $xwin wait "$4" 5; then $xwin key Return; sleep 1; fi
  shot "$2-main" 1
  # The lap lists, the two drivers' setups side by side, the channel set-up, the multi-channel panel and the split
  # wizard's "Set Points" page, in the language.
  click_in Driver1LapBarBtn 50 50 || true
  shot "$2-lap-lists" 1
  click_in Driver1LapBarBtn 50 50 || true
  # The track selection with a damaged track (listed after the example track): greyed, its reason in the language
  # as the row's tip.
  printf 'just some text' >"$profile/Documents/VELTRA/Tracks/Wet Circuit.vtr"
  remote command TrackSetupCaptionBtn >/dev/null
  sleep 2
  point_in cxgrdTracks 8 23 || true
  shot "$2-track-select-damaged" 2
  close_modal
  map_off
  remote tab Window >/dev/null
  remote command SetupCompareToolBtn >/dev/null
  shot "$2-setup-compare" 2
  remote command SetupCompareToolBtn >/dev/null
  remote command ChannelSetupToolBtn >/dev/null
  shot "$2-channel-setup" 2
  close_modal
  remote tab Home >/dev/null
  remote command MultiGraphSpeedBtn >/dev/null
  shot "$2-multi-graph" 2
  remote command MultiGraphSpeedBtn >/dev/null
  remote tab Laptimer >/dev/null
  remote command SplitWizardToolBtn >/dev/null
  sleep 1
  remote page AdvOfficePager1 2 >/dev/null && shot "$2-wizard-set-points" 2
  close_modal
  remote command SetupToolBtn >/dev/null
  shot "$2-setup" 2
  close_modal
  map_off
  remote command RPMToolBtn >/dev/null
  remote tab Home >/dev/null
  drop_group ReportCombo Report
  click_in ReportCombo 50 50
  sleep 1
  $xwin key Home
  $xwin key Return
  sleep 1
  remote command PreviewBarBtn >/dev/null
  shot "$2-report-preview" 3
  close_modal
}
run_in_language DK danish "Ny installation..." "Dagens tip"
run_in_language ITA italian "Nuova installazione..." "Suggerimento del giorno"
# The command bar in Italian, whose captions are the longest: the Home tab 1000 and 1600 pixels wide, then at 1000
# pixels each collapsed group of Home dropped down in turn (wrapped into rows within the window where one row would
# be wider).
if $xwin has "VELTRA Trelvik"; then
  remote tab Home >/dev/null
  for width in 1000 1600; do
    $xwin resize "VELTRA Trelvik" "$width" 750
    sleep 1
    shot "italian-ribbon-$width"
  done
  $xwin resize "VELTRA Trelvik" 1000 750
  sleep 1
  for group in File Report Export Navigation Select Graph Table Chart Layout; do
    if remote rect "${group}GroupButton" >/dev/null 2>&1; then
      click_in "${group}GroupButton" 50 50
      shot "italian-ribbon-dropdown-${group,,}" 1
      $xwin key Escape
      sleep 0.5
    fi
  done
fi
echo "Stopping the program."
if ((desk_failures > 0)); then
  echo "$desk_failures check(s) of the windows on the desktop failed (see above)." >&2
  exit 1
fi
