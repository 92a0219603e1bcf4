#!/usr/bin/env bash
# Runs a command on a virtual X display of its own with the openbox window manager, as a learner's
# desktop would have one, and ends both afterwards. Exits 77 (skipped) when they are not installed.
#   on-x-display.sh [--size WIDTHxHEIGHT] [--dpi N] -- command [args...]
# --dpi sets the desktop's text resolution (Xft.dpi). The command runs with DISPLAY set, on Qt's X
# platform, with private temporary, runtime, configuration and data folders.
set -u
size=1920x1200
dpi=
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size=$2; shift 2 ;;
    --dpi) dpi=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "on-x-display: unknown option $1" >&2; exit 2 ;;
  esac
done
for tool in Xvfb openbox xprop xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "on-x-display: $tool is not installed; skipped" >&2; exit 77; }
done

work=$(mktemp -d)
xpid=
wpid=
cpid=
finish() {
  # Whatever the command left running goes with the display, and nothing else.
  [ -n "$cpid" ] && kill -- -"$cpid" 2>/dev/null
  [ -n "$wpid" ] && kill "$wpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM INT

# The server picks a free display number itself and writes it to the file. Without -noreset it would
# start afresh whenever its last client leaves, and a client connecting just then would fail.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xpid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "on-x-display: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

mkdir -m 700 "$work/tmp" "$work/runtime" "$work/config" "$work/data"
export TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export QT_QPA_PLATFORM=xcb
# No session bus: Qt's accessibility bridge would otherwise wait on whatever bus it finds (or starts).
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
openbox >"$work/openbox.log" 2>&1 &
wpid=$!
# The window manager is there once it has announced itself on the root window.
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wpid" 2>/dev/null || { cat "$work/openbox.log" >&2; exit 1; }
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "on-x-display: openbox did not start" >&2; exit 1; }
if [ -n "$dpi" ]; then
  xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$dpi")"
fi

setsid --wait "$@" &
cpid=$!
wait "$cpid"
