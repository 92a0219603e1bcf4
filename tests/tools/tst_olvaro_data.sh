#!/usr/bin/env bash
# "tools/olvaro data": lays out the installation data, keeps a learner's files, and names every file it
# cannot lay out, stopping alike whether the read-only data folder is empty or partly filled.
# Usage: tst_olvaro_data.sh <path of tools/olvaro>
set -u
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$1" "$work/olvaro"
chmod 755 "$work/olvaro"

# Read-only means read-only for whoever runs the tool: root writes anywhere, so it runs as nobody.
as_user=()
[ "$(id -u)" = 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

from="$work/installdata"
mkdir -p "$from/sub"
echo "help" >"$from/Hilfe.html"
echo "archive" >"$from/ZANDOKATDemo.MDB"
echo "page" >"$from/sub/Seite.html"
chmod -R a+rX "$from"

failures=0
fail() {
  echo "FAIL ($case): $*"
  failures=$((failures + 1))
}

# case | data folder state (empty, archive, all, learner) | writable | expected exit | named files
cases=(
  "writable empty folder|empty|yes|0|"
  "writable folder keeps the learner's archive|learner|yes|0|"
  "read-only empty folder|empty|no|1|Hilfe.html ZANDOKATDemo.MDB sub/Seite.html"
  "read-only folder with the archive|archive|no|1|Hilfe.html sub/Seite.html"
  "read-only folder with everything|all|no|0|"
)

for row in "${cases[@]}"; do
  IFS='|' read -r case state writable expected named <<<"$row"
  home="$work/home-$RANDOM$RANDOM"
  to="$home/Morvane/VIZ"
  mkdir -p "$to"
  case $state in
    archive) cp "$from/ZANDOKATDemo.MDB" "$to/" ;;
    all) cp -r "$from/." "$to/" ;;
    learner) echo "learner's own" >"$to/ZANDOKATDemo.MDB" ;;
  esac
  chmod -R a+rX "$home"
  if [ "$writable" = yes ]; then
    chmod -R a+w "$to"
  elif [ ${#as_user[@]} -eq 0 ]; then
    chmod -R a-w "$to"
  fi
  err=$(XDG_DATA_HOME="$home" "${as_user[@]}" bash "$work/olvaro" data "$from" 2>&1 >/dev/null)
  rc=$?
  [ "$rc" = "$expected" ] || fail "exit $rc, expected $expected; said: $err"
  for f in $named; do
    grep -q "cannot lay out $to/$f " <<<"$err" || fail "does not name $f: $err"
  done
  for f in Hilfe.html ZANDOKATDemo.MDB sub/Seite.html; do
    if [ -e "$to/$f" ] && [[ " $named " == *" $f "* ]]; then
      fail "$f is there although it was named"
    fi
    if [ "$expected" = 0 ] && [ ! -e "$to/$f" ]; then
      fail "$f is missing"
    fi
  done
  if [ "$state" = learner ]; then
    [ "$(cat "$to/ZANDOKATDemo.MDB")" = "learner's own" ] || fail "the learner's archive was overwritten"
  elif [ "$expected" = 0 ]; then
    [ "$(cat "$to/Hilfe.html")" = help ] || fail "Hilfe.html was not copied whole"
  fi
  leftovers=$(find "$to" -name '*.tmp.*')
  [ -z "$leftovers" ] || fail "temporary files left: $leftovers"
done

# The folders it makes and the files it lays out are the user's alone; a data home that is there already
# keeps its mode.
case="private folders and files"
home="$work/home-private"
mkdir -p "$home"
chmod 755 "$home"
(umask 022; XDG_DATA_HOME="$home" bash "$work/olvaro" data "$from") || fail "exit $?"
for d in "$home/Morvane" "$home/Morvane/VIZ" "$home/Morvane/VIZ/sub"; do
  [ "$(stat -c %a "$d")" = 700 ] || fail "$d is $(stat -c %a "$d"), not 700"
done
for f in Hilfe.html ZANDOKATDemo.MDB sub/Seite.html; do
  [ "$(stat -c %a "$home/Morvane/VIZ/$f")" = 600 ] || fail "$f is $(stat -c %a "$home/Morvane/VIZ/$f"), not 600"
done
[ "$(stat -c %a "$home")" = 755 ] || fail "the data home became $(stat -c %a "$home")"

[ "$failures" = 0 ] && echo "PASS: tools/olvaro data"
exit $((failures > 0))
