#!/usr/bin/env bash
# The logic libraries stay free of Qt Widgets: none links it, directly or through another library, and
# no object in them refers to a symbol the widget library defines. The widget library of the platform
# is checked the same way and must show both, so that a check that sees nothing fails too.
# Usage: tst_logic_without_widgets.sh NM WIDGETS_LIBRARY CONTROL_NAME CONTROL_ARCHIVE CONTROL_LINKS
#                                     [NAME ARCHIVE LINKS]...
# LINKS: the libraries the target links, all the way down, separated by commas.
set -u
[ $# -ge 8 ] && [ $((($# - 2) % 3)) = 0 ] || { echo "usage: see the head of $0" >&2; exit 2; }
nm=$1 widgets=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Strong symbols only: weak ones (inline and template code) may come from any library.
"$nm" -D --defined-only "$widgets" | awk '$2 ~ /^[TDBR]$/ { sub(/@.*/, "", $3); print $3 }' | sort -u >"$work/widgets"
[ -s "$work/widgets" ] || { echo "FAIL: no symbols read from $widgets"; exit 1; }

# Prints how many widget symbols the archive refers to and whether it links the widget library.
inspect() {
  "$nm" -u "$2" 2>/dev/null | awk '$1 == "U" { sub(/@.*/, "", $2); print $2 }' | sort -u >"$work/used"
  comm -12 "$work/used" "$work/widgets" >"$work/$1.widgets"
  local links=0
  case ",$3," in *,Qt6::Widgets,*) links=1 ;; esac
  echo "$(wc -l <"$work/$1.widgets") $links"
}

failures=0
read -r used links < <(inspect "$1" "$2" "$3")
if [ "$used" = 0 ] || [ "$links" = 0 ]; then
  echo "FAIL: $1 shows no widgets ($used symbols, links them: $links): the check cannot see them"
  failures=1
fi
shift 3
while [ $# -gt 0 ]; do
  read -r used links < <(inspect "$1" "$2" "$3")
  if [ "$links" != 0 ]; then
    echo "FAIL: $1 links Qt Widgets (through: $3)"
    failures=$((failures + 1))
  fi
  if [ "$used" != 0 ]; then
    echo "FAIL: $1 refers to $used symbols of Qt Widgets, e.g.:"
    head -n 5 "$work/$1.widgets" | c++filt | sed 's/^/  /'
    failures=$((failures + 1))
  fi
  [ "$links" = 0 ] && [ "$used" = 0 ] && echo "ok: $1"
  shift 3
done
exit $((failures > 0))
