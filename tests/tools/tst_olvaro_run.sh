#!/usr/bin/env bash
# "tools/olvaro run" in a stand-in checkout, with cmake, dpkg-query and the launcher replaced by
# recorders: it configures only when the build folder is not configured with its settings, and without
# a graphical session it says so in one line instead of starting the launcher.
# Usage: tst_olvaro_run.sh <path of tools/olvaro>
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/top/tools" "$work/top/build/bin" "$work/path" "$work/data"
cp "$1" "$work/top/tools/olvaro"
log="$work/calls"

# Every package counts as installed.
cat >"$work/path/dpkg-query" <<'STUB'
#!/usr/bin/env bash
for a in "$@"; do [[ $a == -* ]] || echo "$a ii "; done
STUB
# A configure writes the cache as CMake would (NAME:TYPE=VALUE); a build does nothing.
cat >"$work/path/cmake" <<'STUB'
#!/usr/bin/env bash
echo "cmake $*" >>"$CALLS"
[ "$1" = --build ] && exit 0
while [ $# -gt 0 ]; do
  case $1 in
    -S) src=$2; shift 2 ;;
    -B) dir=$2; shift 2 ;;
    -D*) settings+=("${1#-D}"); shift ;;
    *) shift ;;
  esac
done
{
  echo "CMAKE_HOME_DIRECTORY:INTERNAL=$src"
  echo "CMAKE_GENERATOR:INTERNAL=Ninja"
  for s in "${settings[@]}"; do echo "${s%%=*}:STRING=${s#*=}"; done
} >"$dir/CMakeCache.txt"
touch "$dir/build.ninja"
STUB
cat >"$work/top/build/bin/Olvaro" <<'STUB'
#!/usr/bin/env bash
echo "launcher started" >>"$CALLS"
STUB
chmod 755 "$work/path/"* "$work/top/tools/olvaro" "$work/top/build/bin/Olvaro"

failures=0
fail() {
  echo "FAIL ($case): $*"
  failures=$((failures + 1))
}

# case | what is done to the build folder first | display variables | exit | configures | starts
cases=(
  "first run configures and starts|remove|DISPLAY=:5|0|yes|yes"
  "second run goes straight to the build|keep|DISPLAY=:5|0|no|yes"
  "another setting in the cache configures again|sanitize|WAYLAND_DISPLAY=wayland-0|0|yes|yes"
  "no graphical session|keep||1|no|no"
)
for row in "${cases[@]}"; do
  IFS='|' read -r case before display expected configures starts <<<"$row"
  case $before in
    remove) rm -f "$work/top/build/CMakeCache.txt" "$work/top/build/build.ninja" ;;
    sanitize) sed -i 's/^OLVARO_SANITIZE:STRING=OFF$/OLVARO_SANITIZE:STRING=ON/' "$work/top/build/CMakeCache.txt" ;;
  esac
  : >"$log"
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $display CALLS="$log" PATH="$work/path:$PATH" \
        XDG_DATA_HOME="$work/data" bash "$work/top/tools/olvaro" run 2>&1 >/dev/null)
  rc=$?
  [ "$rc" = "$expected" ] || fail "exit $rc, expected $expected; said: $err"
  if grep -q -- "-B $work/top/build " "$log"; then did=yes; else did=no; fi
  [ "$did" = "$configures" ] || fail "configured: $did, expected $configures"
  grep -q -- "--build $work/top/build " "$log" || fail "did not build"
  if grep -q "launcher started" "$log"; then did=yes; else did=no; fi
  [ "$did" = "$starts" ] || fail "started the launcher: $did, expected $starts"
  if [ "$expected" = 1 ]; then
    [ "$(wc -l <<<"$err")" = 1 ] && grep -q "needs a graphical session" <<<"$err" || fail "said: $err"
  fi
done

[ "$failures" = 0 ] && echo "PASS: tools/olvaro run"
exit $((failures > 0))
