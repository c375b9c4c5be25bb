#!/usr/bin/env bash
# Checks the Debian package made in a build folder (cmake --build BUILD --target package):
#   scripts/check-package.sh BUILD
# its control fields and files, lintian's errors, and that the program unpacked into a scratch root starts from
# there offscreen with the example session on a fresh profile, finds its data beside itself and ends cleanly.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: check-package.sh BUILD}"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb="$build/trelvik_${version}_${arch}.deb"
[[ -f "$deb" ]] || { echo "check-package: $deb was not made" >&2; exit 1; }
failures=0
fail() { echo "check-package: $*" >&2; failures=$((failures + 1)); }

# The control fields: name, the project's version, architecture, the libraries found by dpkg-shlibdeps and the
# maintainer scripts that reload the udev rules.
info=$(dpkg-deb --info "$deb")
for field in "Package: trelvik" "Version: $version" "Architecture: $arch"; do
  grep -qx " $field" <<<"$info" || fail "control field missing: $field"
done
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libqt6core6 libqt6widgets6 libqt6network6 libqt6printsupport6 libqt6svg6 libftdi1-2 libzip4 libsqlite3-0 \
  libxlsxwriter libjpeg62-turbo libc6 libstdc++6; do
  grep -q "\b$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
for script in postinst postrm; do
  grep -qE "^ +[0-9]+ bytes, +[0-9]+ lines +\* +$script " <<<"$info" || fail "no executable $script in the package"
done

# The files: the program, its data, the launcher and icon, the udev rule and the copyright file.
contents=$(dpkg-deb --contents "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }')
for path in ./usr/bin/trelvik \
  "./usr/share/trelvik/Examples/DriverA.lap" "./usr/share/trelvik/Examples/DriverA.gfc" \
  "./usr/share/trelvik/Examples/DriverB.lap" "./usr/share/trelvik/Tracks/Example Circuit.vtr" \
  "./usr/share/trelvik/Reports/Session Report.fr3" "./usr/share/trelvik/Reports/Setup Report.fr3" \
  ./usr/share/trelvik/Language/Trelvik.DE ./usr/share/trelvik/Help/index.html \
  ./usr/share/trelvik/Help/version.txt ./usr/share/trelvik/Database/Trelvik.ABS \
  ./usr/share/trelvik/Trelvik.ini ./usr/share/trelvik/Channels.ini \
  ./usr/share/applications/trelvik.desktop ./usr/share/icons/hicolor/scalable/apps/trelvik.svg \
  ./usr/share/mime/packages/trelvik.xml \
  ./usr/lib/udev/rules.d/70-trelvik-laptimer.rules \
  ./usr/share/doc/trelvik/copyright ./usr/share/doc/trelvik/changelog.gz; do
  grep -qxF "$path" <<<"$contents" || fail "file missing from the package: $path"
done
if grep -q "^\./usr/local\|/build/" <<<"$contents"; then fail "files outside /usr or from the build tree"; fi

# lintian's errors fail the check; its warnings are shown.
lintian --fail-on error "$deb" || fail "lintian reports errors"

# The package unpacked into a scratch root: the program started from there offscreen on a fresh profile with the
# example session, the installation's files copied into the profile (so the data was found beside the program),
# then ended through its "Exit" command over the scripted control.
scratch=$(mktemp -d)
app_pid=""
cleanup() {
  if [[ -n "$app_pid" ]] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
root="$scratch/root" profile="$scratch/profile"
mkdir -p "$root" "$profile/Documents" "$profile/data" "$profile/config"
dpkg -x "$deb" "$root"
# The lap files' type: declared for the shared MIME database (a "*.lap" glob) and named by the desktop entry, so that
# file managers offer the program for lap files.
mime_type=application/x-trelvik-lap
grep -q "<mime-type type=\"$mime_type\">" "$root/usr/share/mime/packages/trelvik.xml" \
  && grep -q '<glob pattern="\*\.lap"/>' "$root/usr/share/mime/packages/trelvik.xml" \
  || fail "the MIME package does not declare $mime_type for *.lap"
grep -qx "MimeType=$mime_type;" "$root/usr/share/applications/trelvik.desktop" \
  || fail "the desktop entry does not name $mime_type"
if command -v xmllint >/dev/null 2>&1; then
  xmllint --noout "$root/usr/share/mime/packages/trelvik.xml" || fail "the MIME package is not well-formed XML"
fi
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$root/usr/share/applications/trelvik.desktop" || fail "the desktop entry does not validate"
fi
# A file only this unpacked root holds: found in the profile afterwards, it shows that the program took its data
# from beside itself (not from the build tree's staged copy or another installation).
echo "unpacked root" >"$root/usr/share/trelvik/Help/unpacked-root.txt"
examples="$root/usr/share/trelvik/Examples"
sock="$profile/remote.sock"
env -u DISPLAY -u WAYLAND_DISPLAY -u TRELVIK_DATA_DIR -u TRELVIK_DEMO_LAPTIMER -u TRELVIK_UPDATE_SERVER \
  HOME="$profile" XDG_DATA_HOME="$profile/data" XDG_CONFIG_HOME="$profile/config" \
  XDG_DOCUMENTS_DIR="$profile/Documents" QT_QPA_PLATFORM=offscreen TRELVIK_REMOTE="$sock" \
  "$root/usr/bin/trelvik" "$examples/DriverA.lap" "$examples/DriverB.lap" >"$scratch/trelvik.log" 2>&1 &
app_pid=$!
remote() { timeout 20 "$here/trelvik-remote.py" "$sock" "$@"; }
started=false
for _ in $(seq 60); do
  if remote rect "VELTRA Trelvik" >/dev/null 2>&1; then started=true; break; fi
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.5
done
if $started; then
  [[ -n "$(find "$profile" -name DriverA.lap | head -1)" ]] || fail "the installed program did not copy its example session into the profile"
  [[ -n "$(find "$profile" -name 'Session Report.fr3' | head -1)" ]] || fail "no report templates copied"
  [[ -n "$(find "$profile" -name unpacked-root.txt | head -1)" ]] ||
    fail "the installed program did not take its data from beside itself"
  # The first start's message and the tip of the day (a second later) are closed as Escape would close them;
  # then "Exit", and any window that still asks is closed likewise until the program has ended.
  for _ in $(seq 8); do
    [[ "$(remote modal 2>/dev/null)" == none ]] || remote dismiss >/dev/null 2>&1 || true
    sleep 0.5
  done
  remote command ExitBarBtn >/dev/null || fail "the program did not take the Exit command"
  for _ in $(seq 40); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.5
    kill -0 "$app_pid" 2>/dev/null || break
    modal=$(remote modal 2>/dev/null || true)
    if [[ -n "$modal" && "$modal" != none ]]; then remote dismiss >/dev/null 2>&1 || true; fi
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    fail "the installed program did not end within 20 s of Exit"
  else
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [[ $status -eq 0 ]] || fail "the installed program ended with status $status"
  fi
else
  fail "the installed program did not start (its log follows)"
fi
if ((failures)); then
  sed 's/^/  trelvik: /' "$scratch/trelvik.log" >&2
  echo "check-package: $failures check(s) failed for $deb" >&2
  exit 1
fi
echo "check-package: $deb is complete, lintian reports no error, and the unpacked program starts and exits cleanly"
