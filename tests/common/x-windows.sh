# Shell functions for scripts that drive the program's windows on an X display through xdotool;
# sourced by tests/launcher/windowplacement.sh and bench/modules/launcher_cycles.sh.

# Polls a command until it succeeds, for at most the given number of seconds.
poll() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.05
  done
}

# Whether a visible window's title matches the pattern; its id is then in $found.
visible_window() {
  found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
  [ -n "$found" ]
}
