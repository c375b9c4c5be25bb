#!/usr/bin/env bash
# Copies the screenshots the help pages show from a ./run.sh walk (build/screenshots/) into data/Help/images/,
# scaled down so that the manual stays small. Run ./run.sh without a display first, then this script, and look
# at the pages before committing the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
shots=build/screenshots
out=data/Help/images
width=800         # pixels; the pages show the pictures at most this wide
limit=$((120 * 1024)) # bytes a picture should stay under

# picture of the manual : screenshot of the walk (build/screenshots/trelvik-<name>.png)
pictures=(
  main:main
  laps-panel:laps-panel
  graphs:tiled
  graph-popup:graph-popup
  multi-graph:multi-graph-cursor
  data-info:data-info
  magnifier:magnifier
  graph-options:graph-options
  table-split-times:table-split-times
  table-lap-data:table-lap-data
  table-split-data:table-split-data
  chart-timing:chart-timing
  chart-min-max:chart-min-max
  chart-distribution:chart-distribution
  report-preview:report-preview
  report-designer:report-designer
  download-transfer:download-transfer
  download-save-lap:download-save-lap
  wizard-set-points:wizard-set-points
  wizard-save:wizard-save
  setup:setup
  setup-compare:setup-compare
  drivers:drivers
  save-layout:save-layout
  load-layout:load-layout
  scheme-black:scheme-black
  options:options
  track-select:track-select
  track-map:track-map
  track-manager:track-manager
)

command -v convert >/dev/null || { echo "ImageMagick's convert is needed" >&2; exit 1; }
mkdir -p "$out"
missing=0
for entry in "${pictures[@]}"; do
  name=${entry%%:*}
  shot="$shots/trelvik-${entry#*:}.png"
  if [[ ! -f "$shot" ]]; then
    echo "Missing screenshot: $shot (run ./run.sh without a display first)" >&2
    missing=1
    continue
  fi
  # The virtual screen's black border is trimmed off. A palette without dithering keeps the interface's flat colours
  # at a fraction of the size; a picture still too large gets fewer colours.
  for colours in 256 128 64; do
    convert "$shot" -trim +repage -resize "${width}x>" -strip +dither -colors "$colours" "PNG8:$out/$name.png"
    size=$(stat -c %s "$out/$name.png")
    ((size <= limit)) && break
  done
  if ((size > limit)); then
    echo "Large picture: $out/$name.png ($((size / 1024)) KB)" >&2
  fi
  echo "$out/$name.png ($((size / 1024)) KB)"
done
exit "$missing"
