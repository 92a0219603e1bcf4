#!/usr/bin/env bash
# The launcher's memory over many runs of the trainer and of the simulator, each opened from the real
# launcher with a click on its button and closed through the window manager, on a virtual X display of
# 1280 x 1024 with openbox (tests/common/on-x-display.sh): prints the launcher's resident memory after
# chosen runs and the growth per run between the tenth and the last. What stays flat after the first
# few runs (Qt's caches, fonts, the libraries the modules pin) is no leak; what grows with every run is.
#   bench/modules/launcher_cycles.sh [--runs N] OLVARO        (OLVARO: a build's bin/Olvaro)
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tests/common/x-windows.sh"
runs=100
if [ "${1:-}" = --runs ]; then
  runs=$2
  shift 2
fi
olvaro=$(cd "$(dirname "${1:?usage: launcher_cycles.sh [--runs N] OLVARO}")" && pwd)/$(basename "$1")

launcher_title='^Lernprogramm für das UKW'

rss_kb() {
  awk '/^VmRSS:/{print $2}' "/proc/$1/status"
}

# Clicks a control given by its place in the form's layout (left, top, width, height of a layout of
# the given size), scaled to the window's inside as the form scales its controls.
click_control() {
  local id=$1 lw=$2 lh=$3 x=$4 y=$5 w=$6 h=$7 iw ih
  read -r iw ih < <(xwininfo -id "$id" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
  xdotool mousemove --window "$id" $(((x + w / 2) * iw / lw)) $(((y + h / 2) * ih / lh)) click 1
}

inside_display() {
  "$here/../../tools/olvaro" data "$(dirname "$olvaro")/../installdata" || exit 1
  "$olvaro" >"$TMPDIR/olvaro.log" 2>&1 &
  local pid=$!
  poll 60 visible_window "$launcher_title" || { cat "$TMPDIR/olvaro.log" >&2; echo "no launcher window" >&2; exit 1; }
  local launcher=$found
  sleep 1
  echo "launcher shown: RSS $(($(rss_kb "$pid") / 1024)) MB"
  # Module, its button's top in the launcher's layout, its window's title.
  for module in "trainer 53 ^Vavoduvuzadiv  UKW" "simulator 150 ^Morvane Lernsoftware"; do
    read -r name top title <<<"$module"
    echo "$name:"
    echo "   run   RSS MB"
    local tenth=0 run
    for run in $(seq "$runs"); do
      click_control "$launcher" 792 566 32 "$top" 729 70
      poll 60 visible_window "$title" || { cat "$TMPDIR/olvaro.log" >&2; echo "$name run $run: no window" >&2; exit 1; }
      local window=$found
      # Shown and painted, then closed as a learner closes it: the window manager's close (Alt+F4).
      sleep 0.5
      xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4 2>/dev/null
      poll 60 visible_window "$launcher_title" || { cat "$TMPDIR/olvaro.log" >&2; echo "$name run $run: the launcher did not come back" >&2; exit 1; }
      sleep 0.2
      local rss
      rss=$(rss_kb "$pid")
      [ "$run" = 10 ] && tenth=$rss
      case " 1 2 3 5 10 20 30 50 75 100 150 200 250 $runs " in
        *" $run "*) awk -v r="$run" -v k="$rss" 'BEGIN { printf "  %4d %8.1f\n", r, k / 1024 }' ;;
      esac
    done
    if [ "$runs" -gt 10 ]; then
      awk -v n="$runs" -v k="$rss" -v t="$tenth" 'BEGIN { printf "  growth per run from run 10 to run %d: %.1f KB\n", n, (k - t) / (n - 10) }'
    fi
  done
  kill "$pid"
  wait "$pid" 2>/dev/null
  exit 0
}

if [ "${INSIDE_DISPLAY:-}" = 1 ]; then
  inside_display
fi
for tool in xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "launcher_cycles: $tool is not installed" >&2; exit 77; }
done
INSIDE_DISPLAY=1 exec "$here/../../tests/common/on-x-display.sh" --size 1280x1024 -- "$0" --runs "$runs" "$olvaro"
