#!/usr/bin/env bash
# Starts the launcher again and again on real X displays with a window manager, opens the procedures
# module from it, and checks through the window system (not through Qt) where each window stands and
# in which state:
#   on a screen no larger than 1280 x 1024 the window is maximised by the window manager and fills
#   the screen; on a larger one it stands at 1280 x 1024 with its frame in the middle, not maximised
#   by the window manager; a module window that the window manager minimises comes back by itself;
#   after the module the launcher stands where it stood; a module window restored by a double click on
#   its title bar stands whole in the middle of the work area, frame included, at its own size where
#   that fits, and maximises again.
#   windowplacement.sh OLVARO            all displays side by side
#   windowplacement.sh --starts N OLVARO  (inside a display) N starts one after the other
set -u
here=$(cd "$(dirname "$0")" && pwd)
on_x="$here/../common/on-x-display.sh"
. "$here/../common/x-windows.sh"

launcher_title='^Lernprogramm für das UKW'
module_title='Meldungen Binnenschifffahrtsfunk'

fail() {
  echo "FAIL [${DISPLAY:-}]: $*" >&2
  cat "$TMPDIR/olvaro.log" >&2
  exit 1
}

# The window's outer rectangle "x y w h" (its inside and the frame the window manager reports) and
# its _NET_WM_STATE atoms.
observe() {
  local id=$1 info ext
  info=$(xwininfo -id "$id" 2>/dev/null) || return 1
  ext=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  [ -n "$ext" ] || return 1
  read -r l r t b <<<"$ext"
  local x y w h
  x=$(awk '/Absolute upper-left X/{print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/{print $4}' <<<"$info")
  w=$(awk '/Width:/{print $2}' <<<"$info")
  h=$(awk '/Height:/{print $2}' <<<"$info")
  mapstate=$(awk '/Map State:/{print $3}' <<<"$info")
  outer="$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
  inner_w=$w
  inner_h=$h
  state=$(xprop -id "$id" _NET_WM_STATE 2>/dev/null | sed -n 's/.*= //p')
}

# Whether the window stands as a maximised main window should on this screen.
placed() {
  local id=$1
  observe "$id" || return 1
  [ "$mapstate" = IsViewable ] || return 1
  case "$state" in *HIDDEN*) return 1 ;; esac
  if [ "$screen_w" -le 1280 ] && [ "$screen_h" -le 1024 ]; then
    [ "$outer" = "0 0 $screen_w $screen_h" ] || return 1
    case "$state" in *MAXIMIZED_VERT*MAXIMIZED_HORZ* | *MAXIMIZED_HORZ*MAXIMIZED_VERT*) ;; *) return 1 ;; esac
  else
    local w=$((screen_w < 1280 ? screen_w : 1280)) h=$((screen_h < 1024 ? screen_h : 1024))
    [ "$outer" = "$(((screen_w - w) / 2)) $(((screen_h - h) / 2)) $w $h" ] || return 1
    case "$state" in *MAXIMIZED*) return 1 ;; esac
  fi
}

# Placed, and still so a moment later (a window manager may move a window once more after mapping).
settled() {
  local id=$1
  poll 30 placed "$id" || fail "$2: stands at [$outer] in state [$state] ($mapstate) on ${screen_w}x$screen_h"
  for _ in 1 2 3 4 5 6; do
    sleep 0.05
    placed "$id" || fail "$2: moved on to [$outer] in state [$state] ($mapstate)"
  done
}

# Not maximised, whole on the work area with its frame, and in its middle (to the pixel that halving
# allows).
restored_whole() {
  local id=$1 ox oy ow oh ax ay aw ah dx dy
  observe "$id" || return 1
  case "$state" in *MAXIMIZED*) return 1 ;; esac
  read -r ox oy ow oh <<<"$outer"
  read -r ax ay aw ah < <(xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | tr -d , | cut -d' ' -f1-4)
  [ "$ox" -ge "$ax" ] && [ "$oy" -ge "$ay" ] && [ $((ox + ow)) -le $((ax + aw)) ] && [ $((oy + oh)) -le $((ay + ah)) ] ||
    return 1
  dx=$((ox - ax - (aw - ow) / 2))
  dy=$((oy - ay - (ah - oh) / 2))
  [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}

# A double click on the middle of the window's title bar, which toggles maximised in the window manager.
double_click_title() {
  local id=$1 ox oy ow oh
  observe "$id" || fail "window $id is gone"
  read -r ox oy ow oh <<<"$outer"
  xdotool mousemove $((ox + ow / 2)) $((oy + t / 2)) click --repeat 2 --delay 80 1
}

# Clicks a control given by its place in the form's layout (left, top, width, height of a layout
# of the given size), scaled to the window's inside as the form scales its controls.
click_control() {
  local id=$1 lw=$2 lh=$3 x=$4 y=$5 w=$6 h=$7
  observe "$id" || fail "window $id is gone"
  xdotool mousemove --window "$id" $(((x + w / 2) * inner_w / lw)) $(((y + h / 2) * inner_h / lh)) click 1
}

changes_seen() {
  [ "$(grep -c 'window state' "$TMPDIR/wmstate.log" 2>/dev/null)" -ge "$1" ] 2>/dev/null
}

one_start() {
  local olvaro=$1 n=$2 pid launcher module spy
  "$olvaro" >"$TMPDIR/olvaro.log" 2>&1 &
  pid=$!
  poll 60 visible_window "$launcher_title" || {
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid"
      fail "start $n: no launcher window"
    fi
    wait "$pid"
    fail "start $n: the launcher ended at once with $? and no window"
  }
  launcher=$found
  settled "$launcher" "start $n: launcher"
  local launcher_outer=$outer launcher_state=$state

  # The procedures button; the module's window takes the launcher's place.
  click_control "$launcher" 792 566 32 247 729 70
  poll 60 visible_window "$module_title" || fail "start $n: no module window"
  module=$found
  settled "$module" "start $n: module"
  observe "$launcher" && [ "$mapstate" != IsViewable ] || fail "start $n: the launcher stays visible beside the module"

  # Minimised all the same (the window has no minimise button, the window manager does not care):
  # it comes back by itself.
  : >"$TMPDIR/wmstate.log"
  xprop -spy -id "$module" WM_STATE >>"$TMPDIR/wmstate.log" 2>&1 &
  spy=$!
  # Each change of the state is one line; by the time the spy reads it the state may have changed
  # back, so the changes are counted: minimised, then shown again.
  poll 10 changes_seen 1 || fail "start $n: no window state seen"
  xdotool windowminimize "$module"
  poll 30 changes_seen 3 || fail "start $n: the minimised module stays minimised ($(cat "$TMPDIR/wmstate.log"))"
  kill "$spy" 2>/dev/null
  wait "$spy" 2>/dev/null
  settled "$module" "start $n: module after minimising"

  # Restored by the learner: a window maximised before it was ever shown at its own size must not come
  # back in the corner with its title bar off the screen, nor larger than a small screen. Then it
  # maximises again the same way.
  if [ "$n" = 1 ] && [ "$screen_w" -le 1280 ] && [ "$screen_h" -le 1024 ]; then
    double_click_title "$module"
    poll 30 restored_whole "$module" || fail "start $n: the restored module stands at [$outer] in state [$state]"
    sleep 0.3
    restored_whole "$module" || fail "start $n: the restored module moved on to [$outer] in state [$state]"
    # Where its own size fits, it comes back at that size, not at the maximised one.
    if [ "$screen_w" -ge 1024 ]; then
      [ "$inner_w $inner_h" = "784 562" ] || fail "start $n: the restored module has [$inner_w $inner_h], not its own size"
    fi
    double_click_title "$module"
    settled "$module" "start $n: module maximised again"
  fi

  # "Programm beenden" of the module: the launcher comes back as it stood.
  click_control "$module" 784 562 29 519 215 28
  poll 30 placed "$launcher" || fail "start $n: launcher after the module at [$outer] in state [$state] ($mapstate)"
  settled "$launcher" "start $n: launcher after the module"
  [ "$outer" = "$launcher_outer" ] && [ "$state" = "$launcher_state" ] ||
    fail "start $n: the launcher came back at [$outer] [$state], not [$launcher_outer] [$launcher_state]"

  # "Programm beenden" of the launcher ends the program.
  click_control "$launcher" 792 566 32 441 729 70
  poll 30 sh -c "! kill -0 $pid 2>/dev/null" || { kill "$pid"; fail "start $n: the launcher did not end"; }
  wait "$pid" || { cat "$TMPDIR/olvaro.log" >&2; fail "start $n: the launcher ended with an error"; }
}

if [ "${1:-}" = --starts ]; then
  count=$2
  olvaro=$3
  read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')
  for n in $(seq "$count"); do
    one_start "$olvaro" "$n"
  done
  echo "ok: $count starts on ${screen_w}x$screen_h"
  exit 0
fi

olvaro=${1:?usage: windowplacement.sh OLVARO}
for tool in xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "windowplacement: $tool is not installed; skipped" >&2; exit 77; }
done
# Twenty starts on each screen size, on two displays each, and a few on screens of 120 dpi.
runs=(
  "--size 1920x1200 -- 10"
  "--size 1920x1200 -- 10"
  "--size 1280x1024 -- 10"
  "--size 1280x1024 -- 10"
  "--size 1920x1200 --dpi 120 -- 5"
  "--size 640x480 --dpi 120 -- 1"
)
pids=()
for run in "${runs[@]}"; do
  read -r -a args <<<"$run"
  count=${args[-1]}
  unset 'args[-1]'
  "$on_x" "${args[@]}" "$0" --starts "$count" "$olvaro" &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do
  wait "$p"
  rc=$?
  [ $rc = 0 ] || { [ $rc = 77 ] && [ $status = 0 ] && status=77; } || status=1
done
exit $status
