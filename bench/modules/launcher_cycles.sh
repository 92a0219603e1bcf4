#!/usr/bin/env bash
# The launcher's memory over many runs of the trainer and of the simulator, each opened from the real
# launcher with a click on its button and closed through the window manager, on a virtual X display of
# 1280 x 1024 with openbox (tests/common/on-x-display.sh): prints the launcher's resident memory after
# chosen runs and the growth per run between the tenth and the last. What stays flat after the first
# few runs (Qt's caches, fonts, the libraries the modules pin) is no leak; what grows with every run is.
#
# With --heap the launcher runs under heaptrack instead, once for 10 runs and once for N runs of each
# module, and the script prints the heap in use after the last run of each (what heaptrack finds still
# allocated when the launcher is stopped there) and the growth per run between the two. Resident
# memory hides a small growth in the allocator's free pages; the heap in use does not.
#   bench/modules/launcher_cycles.sh [--runs N] [--heap] OLVARO        (OLVARO: a build's bin/Olvaro)
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tests/common/x-windows.sh"
runs=100
heap=
while [ $# -gt 1 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --heap) heap=--heap; shift ;;
    *) break ;;
  esac
done
olvaro=$(cd "$(dirname "${1:?usage: launcher_cycles.sh [--runs N] [--heap] OLVARO}")" && pwd)/$(basename "$1")

launcher_title='^Lernprogramm für das UKW'
# Module, its button's top in the launcher's layout, its window's title.
modules=("trainer 53 ^Vavoduvuzadiv  UKW" "simulator 150 ^Morvane Lernsoftware")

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

fail() {
  cat "$TMPDIR/olvaro.log" >&2
  echo "$1" >&2
  exit 1
}

# Starts the launcher (under heaptrack when a record file is given) and waits for its window: $pid is
# the launcher's process, $runner the one to wait for, $launcher its window.
start_launcher() {
  if [ -n "${1:-}" ]; then
    heaptrack -o "$1" "$olvaro" >"$TMPDIR/olvaro.log" 2>&1 &
    runner=$!
    poll 60 eval 'pid=$(pgrep -P "$runner" -x Olvaro)' || fail "heaptrack did not start the launcher"
  else
    "$olvaro" >"$TMPDIR/olvaro.log" 2>&1 &
    runner=$!
    pid=$runner
  fi
  poll 60 visible_window "$launcher_title" || fail "no launcher window"
  launcher=$found
  sleep 1
}

# Opens and closes one module the given number of times, printing the resident memory after chosen
# runs (when asked) and the growth per run from the tenth on.
cycle() {
  local name=$1 top=$2 title=$3 count=$4 print=$5 tenth=0 run rss
  for run in $(seq "$count"); do
    click_control "$launcher" 792 566 32 "$top" 729 70
    poll 60 visible_window "$title" || fail "$name run $run: no window"
    local window=$found
    # Shown and painted, then closed as a learner closes it: the window manager's close (Alt+F4).
    sleep 0.5
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4 2>/dev/null
    poll 60 visible_window "$launcher_title" || fail "$name run $run: the launcher did not come back"
    sleep 0.2
    [ -n "$print" ] || continue
    rss=$(rss_kb "$pid")
    [ "$run" = 10 ] && tenth=$rss
    case " 1 2 3 5 10 20 30 50 75 100 150 200 250 $count " in
      *" $run "*) awk -v r="$run" -v k="$rss" 'BEGIN { printf "  %4d %8.1f\n", r, k / 1024 }' ;;
    esac
  done
  if [ -n "$print" ] && [ "$count" -gt 10 ]; then
    awk -v n="$count" -v k="$rss" -v t="$tenth" 'BEGIN { printf "  growth per run from run 10 to run %d: %.1f KB\n", n, (k - t) / (n - 10) }'
  fi
}

# The heap in use, in bytes, that a heaptrack record found allocated when the launcher was stopped.
heap_bytes() {
  heaptrack_print -f "$1" 2>/dev/null | awk '/^total memory leaked:/ {
    v = $4; u = substr(v, length(v)); n = substr(v, 1, length(v) - 1)
    f = u == "K" ? 1024 : u == "M" ? 1048576 : u == "G" ? 1073741824 : 1
    if (f == 1) n = v + 0
    printf "%d\n", n * f }'
}

inside_display() {
  "$here/../../tools/olvaro" data "$(dirname "$olvaro")/../installdata" || exit 1
  if [ -z "$heap" ]; then
    start_launcher
    echo "launcher shown: RSS $(($(rss_kb "$pid") / 1024)) MB"
    local module name top title
    for module in "${modules[@]}"; do
      read -r name top title <<<"$module"
      echo "$name:"
      echo "   run   RSS MB"
      cycle "$name" "$top" "$title" "$runs" print
    done
    kill "$pid"
    wait "$pid" 2>/dev/null
    exit 0
  fi
  local module name top title count bytes first=0
  for module in "${modules[@]}"; do
    read -r name top title <<<"$module"
    echo "$name:"
    echo "   run   heap in use MB"
    for count in 10 "$runs"; do
      start_launcher "$TMPDIR/heap-$name-$count"
      cycle "$name" "$top" "$title" "$count" ""
      # Stopped with its window up and painted again (what it draws with comes back into the picture
      # cache at its first paint after a run, close to 2 MB): what it holds then is what it keeps for
      # the runs behind it.
      sleep 2
      kill -TERM "$pid"
      wait "$runner" 2>/dev/null
      bytes=$(heap_bytes "$TMPDIR/heap-$name-$count.zst")
      [ -n "$bytes" ] || fail "$name: no heap figure from heaptrack"
      awk -v r="$count" -v b="$bytes" 'BEGIN { printf "  %4d %16.2f\n", r, b / 1048576 }'
      [ "$count" = 10 ] && first=$bytes
    done
    awk -v n="$runs" -v b="$bytes" -v f="$first" 'BEGIN { printf "  growth per run from run 10 to run %d: %.2f KB\n", n, (b - f) / (n - 10) / 1024 }'
  done
  exit 0
}

if [ "${INSIDE_DISPLAY:-}" = 1 ]; then
  inside_display
fi
tools=(xdotool xwininfo)
[ -n "$heap" ] && tools+=(heaptrack heaptrack_print)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "launcher_cycles: $tool is not installed" >&2; exit 77; }
done
[ -n "$heap" ] && [ "$runs" -le 10 ] && { echo "launcher_cycles: --heap needs more than 10 runs" >&2; exit 2; }
INSIDE_DISPLAY=1 exec "$here/../../tests/common/on-x-display.sh" --size 1280x1024 -- "$0" --runs "$runs" $heap "$olvaro"
